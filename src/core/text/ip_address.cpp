#include "core/text/ip_address.h"

#include "core/text/text_values.h"

namespace swz {

namespace {

// Cuts the text before the first "." off rest; false when rest holds no ".".
bool takePart(QString &rest, QString &part)
{
    const qsizetype dot = rest.indexOf(u'.');
    if (dot < 0)
        return false;
    part = trimBlanks(QStringView(rest).left(dot));
    rest = trimBlanks(QStringView(rest).mid(dot + 1));
    return true;
}

bool isOctet(const QString &part)
{
    // 1000 stands for "no integer": out of range like any other bad value.
    const qint32 value = readIntegerOr(part, 1000);
    return value >= 0 && value <= 255;
}

} // namespace

bool splitIpAddress(const QString &text, QString &byte1, QString &byte2, QString &byte3, QString &byte4)
{
    QString rest = trimBlanks(text);
    if (!takePart(rest, byte1))
        return false;
    if (!takePart(rest, byte2))
        return false;
    const qsizetype dot = rest.indexOf(u'.');
    if (dot < 0)
        return false;
    // The fourth part is everything after the third "."; further dots make it no integer.
    byte3 = trimBlanks(QStringView(rest).left(dot));
    byte4 = trimBlanks(QStringView(rest).mid(dot + 1));
    return isOctet(byte1) && isOctet(byte2) && isOctet(byte3) && isOctet(byte4);
}

} // namespace swz
