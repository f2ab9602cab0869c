/*
 * Turns a map and its findings into text for the windows, single lines for the command-line tool
 * and JSON. Window texts go through uiText and name a rule by its editor name, its list's tab
 * caption and its row; the tool's lines and the JSON name it by section file name and list
 * element, fixed words that do not follow the interface language. Every function looks rules up by
 * index in map.rules(), so the indexes carried by ByteUse and MapFinding must come from that same
 * map.
 */
#include "core/map/map_report.h"

#include "core/rules/rule_table.h"
#include "core/text/text_table.h"

#include <QStringList>

namespace swz {

namespace {

QString listCaption(const MapRule &rule)
{
    // The translated tab caption of the rule's list, as the window shows it.
    return uiText(rule.listDefinition().tabText);
}

QString bytesText(int first, int last)
{
    // One position gives the single-byte wording, otherwise the "first to last" wording.
    if (first == last)
        return uiText(text::kMapOneByte).arg(first);
    return uiText(text::kMapByteRange).arg(first).arg(last);
}

QString hexKey(qint32 value, int digits)
{
    // Uppercase hex padded on the left: 0x18 with 4 digits gives "0x0018"; a value needing more
    // digits keeps them all.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

QJsonObject ruleJson(const MapRule &rule)
{
    // Names the rule by file, list element and row, so the same rule is identified alike in each
    // JSON part.
    return QJsonObject{{QStringLiteral("file"), sectionFileName(*rule.editor)},
                       {QStringLiteral("list"), rule.listDefinition().element},
                       {QStringLiteral("row"), rule.row}};
}

} // namespace

QString mapRuleText(const DataArrayMap &map, int rule)
{
    const MapRule &r = map.rules().at(rule);
    // The two-argument arg fills the editor name and list caption, then the row fills the next
    // marker.
    return uiText(text::kMapRule)
        .arg(uiText(r.editor->nameText), listCaption(r))
        .arg(r.row);
}

QString mapUseText(const DataArrayMap &map, const ByteUse &use)
{
    const MapRule &r = map.rules().at(use.rule);
    return uiText(text::kMapUse)
        .arg(uiText(r.editor->nameText), listCaption(r))
        .arg(r.row)
        .arg(use.byte)
        .arg(r.mnemonic);
}

QString mapPositionText(const DataArrayMap &map, int position)
{
    QStringList written;
    QStringList read;
    // Uses come in rule order, so each group keeps that order; any access other than Write counts
    // as a read.
    for (const ByteUse &use : map.uses(position)) {
        (map.rules()[use.rule].access == ArrayAccess::Write ? written : read)
            .append(mapUseText(map, use));
    }
    QStringList lines{uiText(text::kMapByte).arg(position)};
    // A position touched by no rule still gets its heading followed by a line saying so.
    if (written.isEmpty() && read.isEmpty())
        lines.append(uiText(text::kMapNoRules));
    if (!written.isEmpty())
        lines << uiText(text::kMapWrittenBy) << written;
    if (!read.isEmpty())
        lines << uiText(text::kMapReadBy) << read;
    return lines.join(u'\n');
}

QString mapFindingText(const DataArrayMap &map, const MapFinding &finding)
{
    const QString bytes = bytesText(finding.first, finding.last);
    // The message is chosen by the finding kind's place in FindingKind.
    const TextId message = text::kMapFindingKinds[std::size_t(finding.kind)];
    // The rules of a duplicate finding share one key, so the first rule's key stands for all; a
    // finding always carries at least one rule here.
    const MapRule &first = map.rules().at(finding.rules.first());
    switch (finding.kind) {
    case FindingKind::DuplicateObject:
        // The key is index * 256 + sub-index: 0x101801 splits into "0x1018" and "0x01".
        return uiText(message).arg(hexKey(first.key / 256, 4), hexKey(first.key % 256, 2));
    case FindingKind::DuplicateCobId:
        // A COB-ID is printed with at least three hex digits: 0x181 gives "0x181".
        return uiText(message).arg(hexKey(first.key, 3));
    default:
        // The byte kinds report their position range instead of a key.
        return uiText(message).arg(bytes);
    }
}

QString mapFindingLine(const DataArrayMap &map, const MapFinding &finding)
{
    QStringList rules;
    for (const int rule : finding.rules) {
        const MapRule &r = map.rules()[rule];
        rules.append(QStringLiteral("%1 %2 row %3")
                         .arg(sectionFileName(*r.editor), r.listDefinition().element)
                         .arg(r.row));
    }
    // Fixed English words, unlike the window texts, so the tool's output does not depend on the
    // interface language.
    const QString bytes = finding.first == finding.last
                              ? QStringLiteral("byte %1").arg(finding.first)
                              : QStringLiteral("bytes %1-%2").arg(finding.first).arg(finding.last);
    return findingKindName(finding.kind) + QStringLiteral(": ") + bytes + QStringLiteral(": ")
           + rules.join(QStringLiteral(", "));
}

QJsonObject mapFindingJson(const DataArrayMap &map, const MapFinding &finding)
{
    QJsonArray rules;
    for (const int rule : finding.rules)
        rules.append(ruleJson(map.rules()[rule]));
    return QJsonObject{{QStringLiteral("kind"), findingKindName(finding.kind)},
                       {QStringLiteral("first"), finding.first},
                       {QStringLiteral("last"), finding.last},
                       {QStringLiteral("rules"), rules}};
}

QJsonObject mapJson(const DataArrayMap &map, const QList<MapFinding> &findings)
{
    // Only positions some rule touches are listed; untouched ones are implied by size.
    QJsonArray bytes;
    for (int position = 0; position < map.size(); ++position) {
        const std::span<const ByteUse> uses = map.uses(position);
        if (uses.empty())
            continue;
        QJsonArray rules;
        for (const ByteUse &use : uses) {
            const MapRule &r = map.rules()[use.rule];
            QJsonObject rule = ruleJson(r);
            rule.insert(QStringLiteral("byte"), use.byte);
            // Any access other than Write is reported as "read", as in mapPositionText.
            rule.insert(QStringLiteral("direction"), r.access == ArrayAccess::Write
                                                         ? QStringLiteral("write")
                                                         : QStringLiteral("read"));
            rule.insert(QStringLiteral("mnemonic"), r.mnemonic);
            rules.append(rule);
        }
        bytes.append(QJsonObject{{QStringLiteral("byte"), position},
                                 {QStringLiteral("rules"), rules}});
    }
    QJsonArray found;
    for (const MapFinding &finding : findings)
        found.append(mapFindingJson(map, finding));
    return QJsonObject{{QStringLiteral("size"), map.size()},
                       {QStringLiteral("bytes"), bytes},
                       {QStringLiteral("findings"), found},
                       {QStringLiteral("not_mapped"), map.notMapped()}};
}

} // namespace swz
