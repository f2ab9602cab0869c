// The names of the UI texts (core/text/text_ids.h) against the built-in English table.
#include "core/text/builtin_english.h"
#include "core/text/text_ids.h"
#include "core/text/text_table.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <array>

using namespace swz;

namespace {

// Names that stand for one index on purpose, each pair with the reason. None today: a text
// that several windows show has one name that they all use.
struct SharedIndex
{
    const char *first;
    const char *second;
};
// The list is empty, so intendedShared returns false and any index given two names fails
// noTwoNamesShareAnIndex. Adding a pair here lets exactly that pair through.
constexpr std::array<SharedIndex, 0> kIntendedShared{};

bool intendedShared(const QByteArray &a, const QByteArray &b)
{
    for (const SharedIndex &shared : kIntendedShared) {
        // A pair matches in either order.
        if ((a == shared.first && b == shared.second) || (a == shared.second && b == shared.first))
            return true;
    }
    return false;
}

} // namespace

class TestTextIds : public QObject
{
    Q_OBJECT

private slots:
    void idsAreInRange();
    void noTwoNamesShareAnIndex();
    void everyNameHasABuiltinText();
    void everyBuiltinTextHasOneName();
    void seriesHoldTheirTexts();
};

void TestTextIds::idsAreInRange()
{
    // An empty kAllIds would let every loop below pass without checking anything.
    QVERIFY(std::size(text::kAllIds) > 0);
    for (const text::NamedTextId &named : text::kAllIds) {
        const int index = int(named.id);
        // Each id must lie in 0 to TextTable::kSize - 1.
        QVERIFY2(index >= 0 && index < TextTable::kSize, named.name);
    }
}

void TestTextIds::noTwoNamesShareAnIndex()
{
    QHash<int, QByteArray> names;
    for (const text::NamedTextId &named : text::kAllIds) {
        const int index = int(named.id);
        const QByteArray name(named.name);
        // A name is compared with the last name stored for its index, because insert below
        // replaces the stored one.
        if (names.contains(index) && !intendedShared(names.value(index), name)) {
            QFAIL(qPrintable(QStringLiteral("%1 and %2 share the index %3")
                                 .arg(QString::fromLatin1(names.value(index)),
                                      QString::fromLatin1(name))
                                 .arg(index)));
        }
        names.insert(index, name);
    }
}

void TestTextIds::everyNameHasABuiltinText()
{
    QSet<int> builtin;
    for (std::size_t i = 0; i < kBuiltinEnglishCount; ++i)
        builtin.insert(int(kBuiltinEnglish[i].id));
    TextTable english;
    english.loadBuiltin();
    for (const text::NamedTextId &named : text::kAllIds) {
        QVERIFY2(builtin.contains(int(named.id)), named.name);
        // Besides having an entry in kBuiltinEnglish, each id must give a non-empty text from the
        // loaded table.
        QVERIFY2(!english.text(named.id).isEmpty(), named.name);
    }
}

void TestTextIds::everyBuiltinTextHasOneName()
{
    // builtin_english.cpp is written with the names; no name is given two texts.
    QSet<int> named;
    for (const text::NamedTextId &each : text::kAllIds)
        named.insert(int(each.id));
    QSet<int> seen;
    for (std::size_t i = 0; i < kBuiltinEnglishCount; ++i) {
        const int index = int(kBuiltinEnglish[i].id);
        QVERIFY2(named.contains(index), qPrintable(QString::number(index)));
        QVERIFY2(!seen.contains(index), qPrintable(QStringLiteral("two texts for %1").arg(index)));
        seen.insert(index);
    }
    // Built-in indexes are distinct and all named, and names are distinct by index. So equal
    // counts also mean that no name is left without a built-in text.
    QCOMPARE(kBuiltinEnglishCount, std::size(text::kAllIds));
}

void TestTextIds::seriesHoldTheirTexts()
{
    TextTable english;
    english.loadBuiltin();
    for (std::size_t step = 0; step < text::kMainStepCaptions.size(); ++step)
        QCOMPARE(english.text(text::kMainStepCaptions[step]), QStringLiteral("Step %1").arg(step + 1));
    // For the other series, one sample element is checked against its English text.
    QCOMPARE(english.text(text::kPdoReceiveAddressHeaders[7]), QStringLiteral("Add B8"));
    QCOMPARE(english.text(text::kSdoServerButtons[5]), QStringLiteral("Paste Row"));
    QCOMPARE(english.text(text::kMapByteCategories[4]), QStringLiteral("Written by more than one rule"));
    QCOMPARE(english.text(text::kMapFindingKinds[2]), QStringLiteral("COB-ID %1 on more than one PDO"));
    QCOMPARE(english.text(text::kParamsErrorSecondaryDnsBytes[3]),
             QStringLiteral("Error Secondary DNS!! DNS 4 must be between 0 and 255"));
}

QTEST_APPLESS_MAIN(TestTextIds)
#include "test_text_ids.moc"
