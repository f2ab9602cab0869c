/*
 * Splits EDS text on CR LF into named sections, each holding its key lines in file order, then
 * runs a set of structural checks over them. The checks are: line endings; repeated section or key
 * names, ignoring case; sub sections without their object; object lists whose counts or entries
 * disagree; objects not listed exactly once; SubNumber against the actual sub sections; and PDO
 * mapping entries that point at sub-indexes that do not exist. structuralFaults returns one
 * readable string per problem found, and an empty list when there are none.
 */
#pragma once

// A small reader of EDS text for the tests: sections in file order with their keys, and the
// structural checks a strict master tool makes on a data sheet.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace eds_reader {

// keys is a list of pairs rather than a map, so file order and repeated keys survive for
// structuralFaults to report.
struct Section
{
    QString name; // without brackets, e.g. "1600sub2"
    QList<QPair<QString, QString>> keys;

    // value returns the first key that matches exactly, with case counted. A missing key and an
    // empty value both give an empty string.
    QString value(const QString &key) const
    {
        for (const auto &[k, v] : keys)
            if (k == key)
                return v;
        return QString();
    }
};

// parse splits only on "\r\n", so a bare LF stays inside a line. A line is a header only if it
// starts with '[' and ends with ']'. Key lines before the first header are dropped. A line without
// '=' gives indexOf -1, and left(-1) and mid(0) then make both key and value the whole line.
inline QList<Section> parse(const QByteArray &bytes)
{
    QList<Section> sections;
    const QStringList lines = QString::fromLocal8Bit(bytes).split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        if (line.startsWith('[') && line.endsWith(']')) {
            sections.append({line.mid(1, line.size() - 2), {}});
        } else if (!line.isEmpty() && !sections.isEmpty()) {
            const int eq = line.indexOf('=');
            sections.last().keys.append({line.left(eq), line.mid(eq + 1)});
        }
    }
    return sections;
}

// The returned pointer points into the given list and stays valid only while that list is
// unchanged. The name match counts case.
inline const Section *find(const QList<Section> &sections, const QString &name)
{
    for (const Section &s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

// The list of faults a strict reader would report; empty for a sound file.
inline QStringList structuralFaults(const QByteArray &bytes)
{
    QStringList faults;
    // Any LF not preceded by CR makes the two counts differ. For example, "a\r\nb\n" holds 2 LF
    // and 1 CR LF, so it is reported. Text with no LF at all skips the check.
    if (bytes.contains('\n') && bytes.count('\n') != bytes.count("\r\n"))
        faults << QStringLiteral("line ends other than CR LF");
    const QList<Section> sections = parse(bytes);

    // Names are stored upper-cased, so "[1600sub1]" and "[1600SUB1]" count as the same section.
    QSet<QString> names;
    for (const Section &s : sections) {
        if (names.contains(s.name.toUpper()))
            faults << QStringLiteral("section %1 twice").arg(s.name);
        names.insert(s.name.toUpper());
        QSet<QString> keys;
        for (const auto &[k, v] : s.keys) {
            if (keys.contains(k.toUpper()))
                faults << QStringLiteral("key %1 twice in %2").arg(k, s.name);
            keys.insert(k.toUpper());
        }
    }

    // Only names of exactly four upper-case hexadecimal digits count as objects. Lower-case names
    // are neither objects nor sub sections here.
    static const QRegularExpression objectRe(QStringLiteral("^([0-9A-F]{4})$"));
    // For "1600sub2", capture 1 is "1600" and capture 2 is "2". Each match adds one to that
    // object's sub count, which the SubNumber check below uses.
    static const QRegularExpression subRe(QStringLiteral("^([0-9A-F]{4})sub([0-9A-F]{1,2})$"));
    QMap<QString, int> subCount;
    QStringList objects;
    for (const Section &s : sections) {
        if (objectRe.match(s.name).hasMatch())
            objects << s.name;
        const QRegularExpressionMatch sub = subRe.match(s.name);
        if (sub.hasMatch()) {
            subCount[sub.captured(1)]++;
            // The object is looked up in the upper-cased name set. The regular expression already
            // forces its digits to upper case.
            if (!names.contains(sub.captured(1)))
                faults << QStringLiteral("%1 without its object").arg(s.name);
        }
    }

    // Every object in exactly one of the three lists, and every listed object present; the
    // entries numbered 1..SupportedObjects.
    QMap<QString, int> listed;
    for (const char *listName : {"MandatoryObjects", "OptionalObjects", "ManufacturerObjects"}) {
        const Section *list = find(sections, QLatin1String(listName));
        // A missing list is reported and skipped, so its entries add nothing to the listing
        // counts.
        if (!list) {
            faults << QStringLiteral("no [%1]").arg(QLatin1String(listName));
            continue;
        }
        const int supported = list->value(QStringLiteral("SupportedObjects")).toInt();
        // The keys include SupportedObjects itself, so N entries mean N+1 keys. For example,
        // SupportedObjects=2 with keys 1 and 2 gives 3 keys and passes. toInt gives 0 when the
        // value is missing or unreadable.
        if (list->keys.size() != supported + 1)
            faults << QStringLiteral("%1 lists %2 objects, says %3")
                          .arg(QLatin1String(listName))
                          .arg(list->keys.size() - 1)
                          .arg(supported);
        // Entries are looked up by the decimal keys "1" to the supported count. mid(2) drops the
        // "0x", so "0x1000" is counted under "1000" to match the object section names.
        for (int k = 1; k <= supported; ++k) {
            const QString entry = list->value(QString::number(k));
            if (!entry.startsWith(QStringLiteral("0x")))
                faults << QStringLiteral("%1 entry %2 missing").arg(QLatin1String(listName)).arg(k);
            listed[entry.mid(2)]++;
        }
    }
    // An object absent from every list gets a count of 0 from value and is reported as listed 0
    // times. One listed in two lists is reported as listed 2 times.
    for (const QString &object : objects) {
        if (listed.value(object) != 1)
            faults << QStringLiteral("%1 listed %2 times").arg(object).arg(listed.value(object));
    }
    // This is the reverse check: every name counted from the lists must also be an object section.
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        if (!objects.contains(it.key()))
            faults << QStringLiteral("%1 listed but absent").arg(it.key());
    }

    // SubNumber equals the number of sub sections; objects without SubNumber have none.
    for (const QString &object : objects) {
        // s cannot be null here, because every name in objects came from a section. SubNumber is
        // read as decimal text, and an absent key means zero sub sections are expected.
        const Section *s = find(sections, object);
        const QString subNumber = s->value(QStringLiteral("SubNumber"));
        const int expected = subNumber.isEmpty() ? 0 : subNumber.toInt();
        if (subCount.value(object) != expected)
            faults << QStringLiteral("%1 SubNumber %2 with %3 sub sections")
                          .arg(object, subNumber)
                          .arg(subCount.value(object));
    }

    // Every mapping entry names an existing sub-index of an existing object.
    static const QRegularExpression mapRe(QStringLiteral("^0x([0-9A-F]{4})([0-9A-F]{2})([0-9A-F]{2})$"));
    // Only sub sections of objects whose names start "16" or "1A" are treated as mapping entries.
    // Sub 0 is skipped because it holds no mapping.
    for (const Section &s : sections) {
        if (!(s.name.startsWith(QStringLiteral("16")) || s.name.startsWith(QStringLiteral("1A")))
            || !s.name.contains(QStringLiteral("sub")) || s.name.endsWith(QStringLiteral("sub0")))
            continue;
        // DefaultValue must be "0x" followed by 4 index digits, 2 sub-index digits and 2 more
        // digits.
        const QRegularExpressionMatch m = mapRe.match(s.value(QStringLiteral("DefaultValue")));
        if (!m.hasMatch()) {
            faults << QStringLiteral("%1 mapping entry unreadable").arg(s.name);
            continue;
        }
        // The sub-index goes through a number so its text matches how sections are named. For
        // example, "0x20000108" gives index "2000" and sub "01", which becomes "1", so the target
        // is "2000sub1".
        const QString target = m.captured(1) + QStringLiteral("sub")
                               + QString::number(m.captured(2).toInt(nullptr, 16), 16).toUpper();
        if (!find(sections, target))
            faults << QStringLiteral("%1 maps missing %2").arg(s.name, target);
    }
    return faults;
}

} // namespace eds_reader
