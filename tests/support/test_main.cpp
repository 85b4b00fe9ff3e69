#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Tests that need widgets make their own QApplication in their main (ui_main.cpp).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
