#pragma once

#include "ui/app/about_window.h"
#include "ui/app/main_window.h"
#include "ui/app/new_project_window.h"
#include "ui/app/open_project_window.h"
#include "ui/app/options_window.h"
#include "ui/canopen/canopen_windows.h"
#include "ui/fleet/fleet_window.h"
#include "core/text/messages.h"
#include "ui/lorawan/lorawan_rules_window.h"
#include "ui/map/data_array_map_window.h"
#include "ui/params/par_gen_window.h"
#include "ui/update/update_window.h"
#include "test_support.h"

#include <QDialog>
#include <QStringList>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// Every window of the configurator, made by the main window as the program makes them, with
// a project open and language files present, so that each window shows all it can.
struct AllWindows
{
    // The object names of the windows, main window first.
    static QStringList names()
    {
        return {"TFCorvaneFirmWare", "TFNew_Project",           "TFOpenConf",
                "TFSoftOptions",     "TFAbout",                 "TFBoot",
                "TFParGen",          "TFLoRa_Set_Access",       "TFSet_SDO_Server_Access",
                "TFSet_SDO_Client_Access", "TFSet_PDO_Access", "DataArrayMapWindow",
                "FleetWindow"};
    }

    AllWindows()
    {
        main = std::make_unique<swz::MainWindow>(shell, dir.path());
        // Seven languages: the options window fills its six slots and offers a next page. The
        // languages the first start put in are taken out, so that these seven are all there is.
        QDir(shell.workspace.languageFolder).removeRecursively();
        QDir().mkpath(shell.workspace.languageFolder);
        for (const char *language :
             {"Deutsch", "Espanol", "Francais", "Italiano", "Nederlands", "Polski", "Svenska"}) {
            testing_support::writeFile(shell.workspace.languageFolder + "/" + language + ".lng",
                                       "STR15 = x\n");
        }
        (void)swz::createProject(shell.workspace, "Plant", shell.state);
        shell.refreshProjectFiles();
        main->show();
    }

    // The window as it is at its opening, shown without blocking the test.
    QWidget *open(const QString &name)
    {
        QWidget *window = nullptr;
        if (name == "TFCorvaneFirmWare") {
            window = main.get();
        } else if (name == "TFNew_Project") {
            window = main->newProjectWindow();
        } else if (name == "TFOpenConf") {
            window = main->openWindow();
        } else if (name == "TFSoftOptions") {
            window = main->optionsWindow();
        } else if (name == "TFAbout") {
            window = main->aboutWindow();
        } else if (name == "TFBoot") {
            window = main->updateWindow();
        } else if (name == "TFParGen") {
            main->parGenWindow()->prepareToShow();
            window = main->parGenWindow();
        } else if (name == "TFLoRa_Set_Access") {
            main->loRaWanRulesWindow()->prepareToShow();
            window = main->loRaWanRulesWindow();
        } else if (name == "TFSet_SDO_Server_Access") {
            main->sdoServerWindow()->prepareToShow();
            window = main->sdoServerWindow();
        } else if (name == "TFSet_SDO_Client_Access") {
            main->sdoClientWindow()->prepareToShow();
            window = main->sdoClientWindow();
        } else if (name == "TFSet_PDO_Access") {
            main->pdoWindow()->prepareToShow();
            window = main->pdoWindow();
        } else if (name == "DataArrayMapWindow") {
            main->dataArrayMapWindow()->prepareToShow();
            window = main->dataArrayMapWindow();
        } else if (name == "FleetWindow") {
            main->fleetWindow()->prepareToShow();
            window = main->fleetWindow();
        }
        if (!window)
            qFatal("no window %s", qPrintable(name));
        window->show();
        // The windows fill themselves when shown; let that and the layout settle.
        QCoreApplication::processEvents();
        return window;
    }

    // Closes a window without a question, whatever was changed in it.
    void close(QWidget *window)
    {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(QDialog::Rejected);
    }

    template <typename T>
    static T *child(QWidget *window, const QString &name)
    {
        T *widget = window->findChild<T *>(name);
        if (!widget)
            qFatal("missing control %s in %s", qPrintable(name), qPrintable(window->objectName()));
        return widget;
    }

    swz::MessageRecorder recorder; // the payload warning of the LoRaWAN window, for one
    QTemporaryDir dir;
    swz::Shell shell;
    std::unique_ptr<swz::MainWindow> main;
};
