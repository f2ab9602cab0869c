#pragma once

#include "ui/app/main_window.h"
#include "ui/editors/rule_table_window.h"

#include <QString>
#include <QTest>
#include <QWidget>

// The main window's rule window of an object name, made as the program makes it.
inline swz::RuleTableWindow *ruleWindow(swz::MainWindow &main, const QString &name)
{
    if (name == "TFLoRa_Set_Access")
        return main.loRaWanRulesWindow();
    if (name == "TFSet_SDO_Server_Access")
        return main.sdoServerWindow();
    if (name == "TFSet_SDO_Client_Access")
        return main.sdoClientWindow();
    return main.pdoWindow();
}

// Keys as a user presses them: each goes to whatever holds the focus in the window.
inline void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
}

inline void typeKeys(QWidget *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, c.toLatin1());
}
