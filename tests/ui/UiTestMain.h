#pragma once

#include <QApplication>
#include <QTest>

#include "platform/Application.h"

// The main function of a window test: the Qt application, then our application object with its
// German texts and its title, as the program sets them up, then the test class.
#define ZARNOCK_UI_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char* argv[])                                                                    \
    {                                                                                                   \
        QApplication qtApp(argc, argv);                                                                 \
        platform::TApplication application;                                                            \
        application.Initialize();                                                                       \
        application.SetTitle("Tamvorik");                                               \
        TestClass test;                                                                                 \
        return QTest::qExec(&test, argc, argv);                                                         \
    }
