// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a pupil can reach tells assistive tools what it is and what it
// shows: buttons by caption, name labels by name, pictures and zones by what
// they show, lists by what they hold.
#include "support.h"

#include <QAccessible>

using namespace shell;

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // One row per screen, with the id stored as an int because the column type is int; everyScreen
    // casts it back to ScreenId.
    void everyScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("メニュー") << int(ScreenId::メニュー);
        QTest::newRow("説明") << int(ScreenId::説明);
        QTest::newRow("ドリル") << int(ScreenId::ドリル);
        QTest::newRow("蒸留") << int(ScreenId::蒸留);
        QTest::newRow("中和滴定") << int(ScreenId::中和滴定);
        QTest::newRow("キップの装置") << int(ScreenId::キップの装置);
        QTest::newRow("気体の乾燥") << int(ScreenId::気体の乾燥);
    }
    void everyScreen()
    {
        QFETCH(int, screen);
        testing::TestApp t;
        Screen& s = t.open(ScreenId(screen));
        int checked = 0;
        // Controls without a widget are skipped; every other control must have an accessibility
        // interface, and what, its key plus its name, labels any failure message.
        for (Control* c : s.controls()) {
            QWidget* w = c->widget();
            if (!w) continue;
            QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(w);
            QVERIFY(ai);
            const QString name = ai->text(QAccessible::Name);
            const QString what = controlKey(c->name(), c->index()) + " " + name;
            switch (c->kind()) {
            case Kind::Button:
                QCOMPARE(ai->role(), QAccessible::Button);
                // A button's accessible name must equal its caption exactly.
                QCOMPARE(name, static_cast<Button*>(c)->caption());
                break;
            case Kind::Label:
                QCOMPARE(ai->role(), QAccessible::StaticText);
                // A label's name must hold more than blanks.
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(what));
                break;
            case Kind::List:
                QCOMPARE(ai->role(), QAccessible::List);
                QVERIFY2(!name.isEmpty(), qPrintable(what));
                break;
            case Kind::Image:
                QCOMPARE(ai->role(), QAccessible::Graphic);
                // A box that shows nothing yet (the explanation's picture before a click) has nothing to name.
                if (!static_cast<ImageBox*>(c)->picture().isNull() || c->is("Image2")) QVERIFY2(!name.isEmpty(), qPrintable(what));
                break;
            default:
                break;
            }
            ++checked;
        }
        // More than five controls must be checked, so a screen that opened nearly empty fails
        // instead of passing.
        QVERIFY(checked > 5);
    }

    void namesFollowWhatIsShown()
    {
        testing::TestApp t;
        Screen& s = t.open(ScreenId::説明);
        // Clicking Label1 index 34 on the explanation screen changes what Image1 shows, and its
        // accessible name must follow; each later screen is opened from the one before.
        testing::click(s, testing::centre(s.label("Label1", 34)));
        QCOMPARE(QAccessible::queryAccessibleInterface(&s.image("Image1"))->text(QAccessible::Name), QString("リービッヒ冷却器"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&s.label("Label1", 3))->text(QAccessible::Name), QString("ガスバーナー"));
        Screen& d = t.open(ScreenId::ドリル);
        QCOMPARE(QAccessible::queryAccessibleInterface(&d.image("Image1", 7))->text(QAccessible::Name), QString("共せんびん"));
        Screen& e = t.open(ScreenId::蒸留);
        QCOMPARE(QAccessible::queryAccessibleInterface(&e.image("Image2", 5))->text(QAccessible::Name), QString("温度計"));
    }
};

VERMINAS_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
