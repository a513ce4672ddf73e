// What the trace strip says of itself to a screen reader: the load in effect, the latest wave and
// whether the animation runs, in German.

#include <QTest>

#include "ui/StripDescription.h"

// Compares the whole German text that StripDescription builds from four plain values, one table
// row for each case, so that even a changed full stop fails the test.
class StripDescriptionTest final : public QObject {
    Q_OBJECT

private slots:
    void describes_data();
    void describes();
};

void StripDescriptionTest::describes_data()
{
    QTest::addColumn<int>("load");
    QTest::addColumn<bool>("anyWave");
    QTest::addColumn<bool>("triacOff");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("text");
    // triacOff is false here, as it is for a wave let through, so anyWave has to decide first
    // whether a wave is described.
    QTest::newRow("before the first wave")
        << 10 << false << false << true << "Wirksame Last: 10 %. Noch keine Sinuswelle. Die Animation läuft.";
    QTest::newRow("wave let through")
        << 100 << true << false << true
        << "Wirksame Last: 100 %. Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. Die Animation läuft.";
    QTest::newRow("wave blocked")
        << 0 << true << true << true
        << "Wirksame Last: 0 %. Letzte Sinuswelle gesperrt: Triac aus, kein Strom. Die Animation läuft.";
    // The load is 10, not 0, and the wave is still reported as blocked: that sentence follows
    // triacOff, while running decides the last one.
    QTest::newRow("stopped")
        << 10 << true << true << false
        << "Wirksame Last: 10 %. Letzte Sinuswelle gesperrt: Triac aus, kein Strom. Die Animation ist angehalten.";
    // The load goes into the text as it is, without being cut to 100.
    QTest::newRow("a stored value above 100")
        << 255 << true << false << true
        << "Wirksame Last: 255 %. Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. Die Animation läuft.";
}

void StripDescriptionTest::describes()
{
    QFETCH(int, load);
    QFETCH(bool, anyWave);
    QFETCH(bool, triacOff);
    QFETCH(bool, running);
    QFETCH(QString, text);
    QCOMPARE(StripDescription(load, anyWave, triacOff, running), text);
}

QTEST_GUILESS_MAIN(StripDescriptionTest)

#include "StripDescriptionTest.moc"
