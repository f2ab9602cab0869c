#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events of the widget it is installed on, so that a benchmark can tell a
// window that was really drawn from one that was only shown.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
