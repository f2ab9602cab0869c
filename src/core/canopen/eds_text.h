#pragma once

// The EDS writer's text buffer, shared by the parts that compose the file.

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace swz::eds {

// The file as it is built: ASCII bytes, line by line with CR LF; every section is followed by
// one empty line. Written straight into one buffer, because a maximal project has thousands of
// sections.
class EdsText
{
public:
    EdsText() { m_text.reserve(1 << 19); }

    // "[XXXX]" or "[XXXXsubN]" with the index in four upper-case hexadecimal digits and the
    // sub-index without leading zeros.
    void object(int index) { openSection(index, -1); }
    void sub(int index, int subIndex) { openSection(index, subIndex); }
    void section(QByteArrayView name)
    {
        closeSection();
        line(name);
        m_open = true;
    }

    // One "name=value" line; the value is made of the parts given.
    template <typename... Parts>
    void key(QByteArrayView name, const Parts &...parts)
    {
        m_text.append(name);
        m_text.append('=');
        (append(parts), ...);
        m_text.append("\r\n");
    }

    // The closing empty line of the last section, then the final empty line.
    QByteArray finish()
    {
        closeSection();
        m_text.append("\r\n");
        return std::move(m_text);
    }

    // Parts of a value: text, a decimal number, or a number in fixed-width hexadecimal.
    struct Hex
    {
        quint32 value;
        int digits;
    };
    void append(QByteArrayView text) { m_text.append(text); }
    void append(const char *text) { m_text.append(text); }
    void append(const QByteArray &text) { m_text.append(text); }
    void append(int number)
    {
        if (number < 0)
            m_text.append('-');
        appendDigits(number < 0 ? quint32(0) - quint32(number) : quint32(number), 10, 1);
    }
    void append(Hex hex) { appendDigits(hex.value, 16, hex.digits); }

private:
    void line(QByteArrayView text)
    {
        m_text.append(text);
        m_text.append("\r\n");
    }
    void closeSection()
    {
        if (m_open)
            m_text.append("\r\n");
        m_open = false;
    }
    void openSection(int index, int subIndex)
    {
        closeSection();
        m_text.append('[');
        append(Hex{quint32(index), 4});
        if (subIndex >= 0) {
            m_text.append("sub");
            append(Hex{quint32(subIndex), 1});
        }
        m_text.append("]\r\n");
        m_open = true;
    }

    // Upper-case digits, with leading zeros up to minDigits.
    void appendDigits(quint32 value, quint32 base, int minDigits)
    {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        char digits[32];
        int n = 0;
        do {
            digits[n++] = kDigits[value % base];
            value /= base;
        } while (value != 0);
        for (int pad = n; pad < minDigits; ++pad)
            m_text.append('0');
        while (n > 0)
            m_text.append(digits[--n]);
    }

    QByteArray m_text;
    bool m_open = false;
};

using Hex = EdsText::Hex;

} // namespace swz::eds
