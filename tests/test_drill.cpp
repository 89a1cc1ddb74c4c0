// SPDX-License-Identifier: GPL-3.0-or-later
// The drill screen driven like a pupil drives it: its layout and stacking,
// page turning, the red light, and dragging names onto pictures with real
// pointer events. The clock is set by hand and the players only keep a log.
#include "shell/pictures.h"
#include "drill_fixture.h"

// Every test builds its own Run, so each starts from a fresh drill. Through r.d and r's indexed
// accessors for names, pictures, pages and arrows it reaches the controls, and r.sounds collects
// the player commands, such as "o.wav play", in order.
class DrillTest : public QObject {
    Q_OBJECT

private slots:
    void layoutAsDesigned()
    {
        Run r;
        QVERIFY(r.d);
        Drill& d = *r.d;
        QCOMPARE(d.windowTitle(), QString("器具ドリル"));
        QCOMPARE(d.size(), QSize(768, 480));

        Label& prompt = d.label("Label2");
        QCOMPARE(prompt.caption(), QString("名称を器具の絵に合せて下さい"));
        QCOMPARE(prompt.geometry(), pixels(210, 240, 7740, 555));
        QCOMPARE(prompt.font().pixelSize(), 35);
        QVERIFY(prompt.font().bold());
        // Reads the drawn screen at a point inside the prompt's rectangle; blue there shows the
        // label paints its own blue back rather than letting the page show through.
        QCOMPARE(testing::pixel(d, prompt.geometry().topLeft() + QPoint(2, 30)), QColor(0x0000FF));
        QCOMPARE(d.button("Command1").caption(), QString("器具説明"));
        QCOMPARE(d.button("Command1").geometry(), pixels(8160, 270, 1350, 480));
        QCOMPARE(d.button("Command2").caption(), QString("メニュー"));
        QCOMPARE(d.button("Command2").geometry(), pixels(9720, 270, 1350, 480));
        QCOMPARE(QFontInfo(d.button("Command1").font()).family(), QString("IPAPMincho"));
        QCOMPARE(d.button("Command1").font().pixelSize(), 16);

        for (int i = 0; i < drill::NameCount; ++i) {
            const auto& entry = apparatus::ApparatusCatalogue()[i];
            QCOMPARE(r.name(i).caption(), QString::fromUtf8(entry.name));
            // Names fill two columns of 20: indices 0 to 19 at left 180 and 20 to 39 at left 9000,
            // each row 300 units below the last, from 900. Name 25 is therefore at left 9000, top
            // 900 + 300 × 5 = 2400.
            QCOMPARE(r.name(i).geometry(), pixels(i < 20 ? 180 : 9000, 900 + 300 * (i % 20), 2325, 285));
            QCOMPARE(r.name(i).backColour(), Normal);
            QCOMPARE(QFontInfo(r.name(i).font()).family(), QString(entry.proportional ? "IPAPMincho" : "IPAMincho"));
        }
        QVERIFY(r.redLabels().isEmpty());

        // All pages share one rectangle and only page 0 starts shown. Page p owns arrows 2p (the
        // up arrow, near the top at 105) and 2p+1 (the down arrow, near the bottom at 5355), so
        // page 3 holds arrows 6 and 7.
        for (int p = 0; p < drill::PageCount; ++p) {
            QCOMPARE(r.page(p).geometry(), pixels(2520, 900, 6465, 5985));
            QCOMPARE(r.page(p).Visible(), p == 0);
            for (int j : {2 * p, 2 * p + 1}) {
                QCOMPARE(r.arrow(j).parentWidget(), &r.page(p));
                QCOMPARE(r.arrow(j).geometry(), pixels(5910, j % 2 ? 5355 : 105, 435, 540));
                const char* picture = j % 2 ? ":/ui/drill-arrow-down.gif" : ":/ui/drill-arrow-up.gif";
                QCOMPARE(r.arrow(j).picture().toImage(), builtinPicture(picture).toImage());
            }
        }
        int pictures = 0;
        // Each table entry places one picture box on its page at the entry's left and top. Each
        // box must be exactly the size of its picture and have no border. The table must hold as
        // many entries as there are names.
        for (const drill::PagePicture& p : drill::pageTable()) {
            ImageBox& box = r.picture(p.index);
            QCOMPARE(box.parentWidget(), &r.page(p.page));
            QCOMPARE(box.geometry().topLeft(), pixels(p.left, p.top, 0, 0).topLeft());
            QCOMPARE(box.picture().size(), box.size());
            QVERIFY(!box.hasBorder());
            ++pictures;
        }
        QCOMPARE(pictures, drill::NameCount);

        // The two marks share one rectangle and start hidden. Later tests show Frame3 after a
        // right drop and Frame2 after a wrong one.
        for (const char* mark : {"Frame2", "Frame3"}) {
            QCOMPARE(d.panel(mark).geometry(), pixels(4410, 2205, 2805, 2805));
            QVERIFY(!d.panel(mark).Visible());
        }
        QCOMPARE(d.label("Label4").caption(), QString("○"));
        QCOMPARE(d.label("Label4").font().pixelSize(), 187);
        QCOMPARE(d.label("Label3").caption(), QString("×"));
        QCOMPARE(d.label("Label3").font().pixelSize(), 200);
        QCOMPARE(d.label("Label3").geometry(), QRect(0, 0, 187, 187));
        QCOMPARE(d.panel("Picture1").geometry(), pixels(3930, 1695, 3645, 4395));
        QVERIFY(!d.panel("Picture1").Visible());
        // Both timers start at interval 0. A right drop sets Timer2 to 100, and a fresh drill has
        // it back at 0.
        QCOMPARE(d.timer("Timer1").interval(), 0);
        QCOMPARE(d.timer("Timer2").interval(), 0);
        QCOMPARE(d.correctCount(), 0);
        QCOMPARE(d.litIndex(), -1);

        // The strips between the labels, and between a column and the page, are the screen's.
        QCOMPARE(d.controlAt({50, 79}), nullptr);
        // At 15 units a pixel, the left names end at x 166 and the page starts at x 168, leaving x
        // 167 free; the page ends at 598 and the right names start at 600, leaving 599 free. Name
        // 0 covers rows 60 to 78 and name 1 starts at 80, leaving y 79.
        QCOMPARE(d.controlAt({167, 100}), nullptr);
        QCOMPARE(d.controlAt({599, 100}), nullptr);

        // Focus starts on メニュー; Tab goes to 器具説明 and back.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), &d.button("Command2"));
        testing::key(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &d.button("Command1"));
        testing::key(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &d.button("Command2"));
    }

    // Each row gives a page to show, then the upper and the lower control, each by control name
    // and index. The test turns to that page and expects controlAt, at the pair's overlap, to
    // report the upper one.
    void stackingWhereControlsOverlap_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<int>("upperIndex");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<int>("lowerIndex");
        QTest::newRow("up arrow over the distilling flask") << 1 << "Image2" << 2 << "Image1" << 1;
        QTest::newRow("down arrow over the desiccator") << 1 << "Image2" << 3 << "Image1" << 20;
        QTest::newRow("distilling flask over the retort") << 1 << "Image1" << 1 << "Image1" << 36;
        QTest::newRow("up arrow over the spoon") << 3 << "Image2" << 6 << "Image1" << 22;
        QTest::newRow("burner over Kipp's apparatus") << 3 << "Image1" << 3 << "Image1" << 4;
        QTest::newRow("up arrow over the hot-water funnel") << 5 << "Image2" << 10 << "Image1" << 28;
    }
    void stackingWhereControlsOverlap()
    {
        QFETCH(int, page);
        QFETCH(QString, upper);
        QFETCH(int, upperIndex);
        QFETCH(QString, lower);
        QFETCH(int, lowerIndex);
        Run r;
        r.turnTo(page);
        Control& top = r.d->image(qPrintable(upper), upperIndex);
        Control& below = r.d->image(qPrintable(lower), lowerIndex);
        QCOMPARE(r.d->controlAt(overlapCentre(top, below)), &top);
    }

    // All three overlays are shown at once, then hidden from the top down. Each time, the next one
    // below answers at the same point, which fixes the order: ○, then ×, then the medal, then the
    // page.
    void marksAndMedalLieAboveThePage()
    {
        Run r;
        Drill& d = *r.d;
        for (const char* c : {"Frame3", "Frame2", "Picture1"}) d.panel(c).SetVisible(true);
        const QPoint mark = centre(d.panel("Frame3"));
        QCOMPARE(d.controlAt(mark), &d.label("Label4"));  // ○ above ×
        d.panel("Frame3").SetVisible(false);
        QCOMPARE(d.controlAt(mark), &d.label("Label3"));  // × above the medal
        d.panel("Frame2").SetVisible(false);
        QCOMPARE(d.controlAt(mark), &d.panel("Picture1"));  // the medal above the page
        QCOMPARE(d.controlAt(d.panel("Picture1").geometry().topLeft() + QPoint(241, 5)), &d.panel("Picture1"));
    }

    // Arrow 0 is page 0's up arrow, and going up from the first page wraps to the last, 5. Arrow
    // 11 is page 5's down arrow and wraps back to 0. Rows with an over picture click where the
    // arrow covers that picture.
    void pageTurning_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("over");  // a picture the arrow lies on, or -1: the arrow's centre
        QTest::addColumn<int>("to");
        QTest::newRow("up from 0 wraps to 5") << 0 << 0 << -1 << 5;
        QTest::newRow("down from 5 wraps to 0") << 5 << 11 << -1 << 0;
        QTest::newRow("down from 0") << 0 << 1 << -1 << 1;
        QTest::newRow("up from 3") << 3 << 6 << -1 << 2;
        QTest::newRow("down from 2") << 2 << 5 << -1 << 3;
        QTest::newRow("up, where it covers picture 1") << 1 << 2 << 1 << 0;
        QTest::newRow("down, where it covers picture 20") << 1 << 3 << 20 << 2;
        QTest::newRow("up, where it covers picture 22") << 3 << 6 << 22 << 2;
        QTest::newRow("up, where it covers picture 28") << 5 << 10 << 28 << 4;
    }
    void pageTurning()
    {
        QFETCH(int, from);
        QFETCH(int, arrow);
        QFETCH(int, over);
        QFETCH(int, to);
        Run r;
        r.turnTo(from);
        // Name 3 is lit before the click. The checks after it show that turning a page leaves the
        // light, the score and the sound log as they were.
        testing::move(*r.d, centre(r.name(3)));
        const QPoint at = over < 0 ? centre(r.arrow(arrow)) : overlapCentre(r.arrow(arrow), r.picture(over));
        testing::click(*r.d, at);
        for (int p = 0; p < drill::PageCount; ++p) QCOMPARE(r.page(p).Visible(), p == to);
        // The click went to the arrow above the picture, and the picture beneath it is still shown
        // after the turn.
        if (over >= 0) QVERIFY(r.picture(over).Visible());
        QCOMPARE(r.d->litIndex(), 3);
        QCOMPARE(r.d->correctCount(), 0);
        QVERIFY(r.sounds->isEmpty());
    }

    // A name lights when the pointer reaches it. Moving onto the bare page, a picture, the prompt
    // or a button keeps the last name lit; only the screen's own strips at (50, 79) and (167, 200)
    // put the light out, and returning to a name lights it again.
    void redLightFollowsThePointer()
    {
        Run r;
        Drill& d = *r.d;
        struct Step {
            const char* where;
            QPoint at;
            int lit;
        };
        const Step steps[] = {
            {"first name", centre(r.name(0)), 0},
            {"another name", centre(r.name(25)), 25},
            {"bare page", r.pointOn(r.page(0)), 25},
            {"a picture", centre(r.picture(7)), 25},
            {"the prompt", centre(d.label("Label2")), 25},
            {"a button", centre(d.button("Command1")), 25},
            {"strip between the names", {50, 79}, -1},
            {"a name again", centre(r.name(3)), 3},
            {"strip before the page", {167, 200}, -1},
            {"the same name", centre(r.name(3)), 3},
        };
        for (const Step& s : steps) {
            testing::move(d, s.at);
            QVERIFY2(d.litIndex() == s.lit, s.where);
            // At most one name is red at any time, and it is always the one litIndex reports.
            QCOMPARE(r.redLabels(), s.lit < 0 ? QList<int>{} : QList<int>{s.lit});
        }
    }

    void rightDrop_data()
    {
        QTest::addColumn<int>("i");
        QTest::newRow("separatory funnel, page 0") << 27;
        QTest::newRow("wire gauze, page 3, first name") << 0;
        QTest::newRow("Liebig condenser, page 2, leading blank") << 34;
        QTest::newRow("funnel stand, page 5, last name") << 39;
    }
    // A right drop empties the name's caption but keeps its colour, hides the picture together
    // with its border, marks the pair as matched, scores 1, puts out the light, shows the ○ mark,
    // starts Timer2 at 100 and logs one "o.wav play".
    void rightDrop()
    {
        QFETCH(int, i);
        Run r;
        Drill& d = *r.d;
        r.dropOn(i, i);
        QCOMPARE(r.name(i).caption(), QString());
        QCOMPARE(r.name(i).backColour(), Normal);
        QVERIFY(!r.picture(i).Visible());
        QVERIFY(!r.picture(i).hasBorder());
        QVERIFY(d.matched(i));
        QCOMPARE(d.correctCount(), 1);
        QCOMPARE(d.litIndex(), -1);
        QVERIFY(d.panel("Frame3").Visible());
        QVERIFY(!d.panel("Frame2").Visible());
        QCOMPARE(d.timer("Timer2").interval(), 100);
        QCOMPARE(*r.sounds, QStringList{"o.wav play"});
        // The slot is an empty dark-blue bar.
        const QImage slot = testing::grab(d).copy(r.name(i).geometry());
        for (int y = 0; y < slot.height(); ++y)
            for (int x = 0; x < slot.width(); ++x) QCOMPARE(slot.pixelColor(x, y), Normal);
        // Every other name keeps its caption and stays unmatched: a drop affects only the name
        // dropped.
        for (int other = 0; other < drill::NameCount; ++other)
            if (other != i) QVERIFY(!d.matched(other) && !r.name(other).caption().isEmpty());
    }

    // On a display too small for it the drill is drawn smaller, whole, and a
    // drop still lands where the pointer lets go.
    void smallDisplay()
    {
        Run r(QRect(0, 0, 640, 480));
        Drill& d = *r.d;
        const double zoom = d.zoom();
        QVERIFY2(zoom > 0.75 && zoom < 0.85, qPrintable(QString::number(zoom)));  // 640 across, less the frame
        // Every edge within half a pixel of the design's, drawn smaller.
        auto near = [&](QRect got, double left, double top, double width, double height) {
            // z turns design units into pixels at this zoom, 15 units to a pixel at zoom 1: the
            // 11520 by 7200 design is 768 by 480 at zoom 1, and 614.4 by 384 at zoom 0.8. The
            // right and bottom edges add 1 because QRect's right() and bottom() are the last pixel
            // inside.
            const double z = zoom / 15;
            return std::abs(got.left() - left * z) <= 0.5 && std::abs(got.top() - top * z) <= 0.5 &&
                   std::abs(got.right() + 1 - (left + width) * z) <= 0.5 && std::abs(got.bottom() + 1 - (top + height) * z) <= 0.5;
        };
        QVERIFY(near(d.rect(), 0, 0, 11520, 7200));
        // The whole window, frame included, must fit on the 640 by 480 display; on failure the
        // message gives both frame and client geometry.
        QVERIFY2(QRect(0, 0, 640, 480).contains(d.frameGeometry()), qPrintable(QStringLiteral("%1 %2 %3 %4 in %5 %6 %7 %8").arg(d.frameGeometry().x()).arg(d.frameGeometry().y()).arg(d.frameGeometry().width()).arg(d.frameGeometry().height()).arg(d.geometry().x()).arg(d.geometry().y()).arg(d.geometry().width()).arg(d.geometry().height())));
        Button& toMenu = d.button("Command2");
        // Left, Top, Width and Height give a control's design values, so this compares the scaled
        // button with its own design.
        QVERIFY(near(toMenu.geometry(), toMenu.Left(), toMenu.Top(), toMenu.Width(), toMenu.Height()));
        // Names that lie one under the other in the design still do, without overlapping.
        QVERIFY(r.name(0).geometry().bottom() < r.name(1).geometry().top());
        // A second, default Run gives the unscaled font to compare with, so the names' text
        // shrinks along with their labels.
        QVERIFY(QFontInfo(r.name(0).font()).pixelSize() < QFontInfo(Run().name(0).font()).pixelSize());
        r.dropOn(27, 27);
        QVERIFY(d.matched(27));
        QVERIFY(d.panel("Frame3").Visible());
        Control& rightMark = d.panel("Frame3");
        QVERIFY(near(rightMark.widget()->geometry(), rightMark.Left(), rightMark.Top(), rightMark.Width(), rightMark.Height()));
        // A wrong drop at this zoom also lands on the picture under the pointer, bringing up the ×
        // instead of the ○.
        r.dropOn(26, 28);
        QVERIFY(!d.matched(26));
        QVERIFY(d.panel("Frame2").Visible());
    }

    // A wrong drop shows only the × and logs "x.wav play". It matches nothing and scores nothing,
    // keeps name 7's caption and both pictures, takes the border off the target and puts the light
    // out.
    void wrongDrop()
    {
        Run r;
        Drill& d = *r.d;
        r.dropOn(7, 11);
        QVERIFY(d.panel("Frame2").Visible());
        QVERIFY(!d.panel("Frame3").Visible());
        QCOMPARE(r.name(7).caption(), QString("共せんびん"));
        QCOMPARE(r.name(7).backColour(), Normal);
        QVERIFY(r.picture(7).Visible() && r.picture(11).Visible());
        QVERIFY(!r.picture(11).hasBorder());
        QVERIFY(!d.matched(7) && !d.matched(11));
        QCOMPARE(d.correctCount(), 0);
        QCOMPARE(d.litIndex(), -1);
        QCOMPARE(*r.sounds, QStringList{"x.wav play"});
    }

    // Each row drags name i somewhere that is neither a name nor a picture it can be matched to:
    // the bare page, an arrow lying over the dragged name's own picture, the × lying over it, the
    // prompt, or a button.
    void dropsThatDoNothing_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("where");
        QTest::newRow("the bare page") << 7 << "page";
        QTest::newRow("an arrow over its own picture") << 1 << "arrow";
        QTest::newRow("the ×, over its own picture") << 24 << "mark";
        QTest::newRow("the prompt") << 7 << "prompt";
        QTest::newRow("a button") << 7 << "button";
    }
    void dropsThatDoNothing()
    {
        QFETCH(int, i);
        QFETCH(QString, where);
        Run r;
        Drill& d = *r.d;
        QPoint at;
        if (where == "page") at = r.pointOn(r.page(0));
        if (where == "arrow") {
            r.turnTo(1);
            at = overlapCentre(r.arrow(2), r.picture(1));
        }
        if (where == "mark") {
            r.dropOn(7, 11);  // a wrong drop puts the × over picture 24
            // Clears the wrong drop's sound so the check at the end sees only what the tested drag
            // logged.
            r.sounds->clear();
            at = centre(r.picture(24));
            // The × is what the point hits, so the drop lands on the mark and not on picture 24
            // beneath it.
            QCOMPARE(d.controlAt(at), &d.label("Label3"));
        }
        if (where == "prompt") at = centre(d.label("Label2"));
        if (where == "button") at = centre(d.button("Command1"));
        // Page and × state are taken just before the drag so the checks can show that the drop
        // changed neither.
        const int page = d.shownPage();
        const bool marked = d.panel("Frame2").Visible();
        r.drag(i, at);
        // After such a drop the dragged name is still lit and red, unlike drops onto names or
        // strips, which put the light out.
        QCOMPARE(d.litIndex(), i);
        QCOMPARE(r.redLabels(), QList<int>{i});
        QVERIFY(!d.dragging());
        QVERIFY(!d.matched(i));
        QVERIFY(r.picture(i).Visible());
        QCOMPARE(d.correctCount(), 0);
        QCOMPARE(d.shownPage(), page);
        QCOMPARE(d.panel("Frame2").Visible(), marked);
        QVERIFY(!d.panel("Frame3").Visible());
        QVERIFY(r.sounds->isEmpty());
        // The screen is still the drill, so releasing over 器具説明 did not press it.
        QCOMPARE(r.t.screen(), &d);
    }

    // Name 19 is dropped on itself, on another name, on slot 11 (emptied by the right drop first),
    // or on a screen strip. Every time it stays in place, unlit and unmatched, with no mark and no
    // sound, and the score stays at the earlier 1.
    void dropsThatReturnTheName_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("its own label: a click without a move") << "itself";
        QTest::newRow("another name") << "name";
        QTest::newRow("an emptied slot") << "emptied";
        QTest::newRow("the strip between the names") << "strip";
        QTest::newRow("the strip before the page") << "edge";
    }
    void dropsThatReturnTheName()
    {
        QFETCH(QString, where);
        Run r;
        Drill& d = *r.d;
        r.dropOn(11, 11);
        // After waitOut neither mark is shown, which the check on Frame2 and Frame3 below relies
        // on.
        r.waitOut();
        r.sounds->clear();
        const int i = 19;
        // A press and release at the same point with no move between counts as a drag that ends on
        // the name itself.
        if (where == "itself") {
            testing::move(d, centre(r.name(i)));
            testing::click(d, centre(r.name(i)));
        } else {
            const QPoint at = where == "name" ? centre(r.name(30)) : where == "emptied" ? centre(r.name(11))
                            : where == "strip" ? QPoint(50, 79) : QPoint(167, 200);
            r.drag(i, at);
        }
        QVERIFY(!d.dragging());
        QCOMPARE(d.litIndex(), -1);
        QVERIFY(r.redLabels().isEmpty());
        QCOMPARE(r.name(i).caption(), QString("時計皿"));
        QVERIFY(r.picture(i).Visible());
        QVERIFY(!d.panel("Frame2").Visible() && !d.panel("Frame3").Visible());
        QVERIFY(r.sounds->isEmpty());
        QCOMPARE(d.correctCount(), 1);
        // The next move over the name lights it again.
        testing::move(d, centre(r.name(i)) + QPoint(3, 0));
        QCOMPARE(d.litIndex(), i);
    }

    // Once its name is matched, a slot ignores presses with either button: no drag starts, no
    // override cursor appears and no light comes on.
    void emptiedSlotCannotBeTakenNorLit()
    {
        Run r;
        Drill& d = *r.d;
        r.dropOn(23, 23);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            testing::press(d, centre(r.name(23)), b);
            QVERIFY(!d.dragging());
            QVERIFY(!QGuiApplication::overrideCursor());
            QCOMPARE(d.litIndex(), -1);
            QCOMPARE(r.name(23).backColour(), Normal);
            testing::release(d, centre(r.name(23)), b);
        }
        // From a lit name onto the emptied one: the light goes out; back again: it comes on.
        testing::move(d, centre(r.name(22)));
        QCOMPARE(d.litIndex(), 22);
        // Moving from a lit name onto an emptied slot puts the light out, unlike moving onto a
        // picture or the page, which keeps it.
        testing::move(d, centre(r.name(23)));
        QCOMPARE(d.litIndex(), -1);
        QVERIFY(r.redLabels().isEmpty());
        testing::move(d, centre(r.name(22)));
        QCOMPARE(d.litIndex(), 22);
        QCOMPARE(d.correctCount(), 1);
    }

    void anyButtonStartsTheDragWithTheMagnifier_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void anyButtonStartsTheDragWithTheMagnifier()
    {
        QFETCH(Qt::MouseButton, button);
        Run r;
        Drill& d = *r.d;
        // Pressed without a move first: the light moves to the pressed name all the same.
        testing::move(d, centre(r.name(2)));
        testing::press(d, centre(r.name(5)), button);
        QVERIFY(d.dragging());
        QCOMPARE(d.litIndex(), 5);
        QCOMPARE(r.redLabels(), QList<int>{5});
        const QCursor* cursor = QGuiApplication::overrideCursor();
        QVERIFY(cursor);
        // The drag cursor is the 32 by 32 built-in drag icon, with its hot spot at (11, 11).
        QCOMPARE(cursor->pixmap().size(), QSize(32, 32));
        QCOMPARE(cursor->hotSpot(), QPoint(11, 11));
        QCOMPARE(cursor->pixmap().toImage(), builtinPicture(":/ui/drag-icon.png").toImage());
        // No mouse-move reaches a name during the drag.
        testing::move(d, centre(r.name(6)));
        QCOMPARE(d.litIndex(), 5);
        testing::release(d, centre(r.name(6)), button);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Releasing over another name ends the drag, restores the normal cursor and leaves no name
        // lit.
        QCOMPARE(d.litIndex(), -1);
    }

    // While a name is dragged, the picture under the pointer gets a border. The border stays while
    // the pointer moves within that picture, goes when the pointer leaves it for the page, and
    // moves to the next picture reached.
    void borderFollowsTheDrag()
    {
        Run r;
        Drill& d = *r.d;
        const QPoint from = centre(r.name(7));
        testing::move(d, from);
        testing::press(d, from);
        testing::move(d, r.pointOn(r.picture(11)));
        QVERIFY(r.picture(11).hasBorder());
        testing::move(d, r.pointOn(r.picture(11)) + QPoint(2, 1));
        QVERIFY(r.picture(11).hasBorder());
        testing::move(d, r.pointOn(r.page(0)));
        QVERIFY(!r.picture(11).hasBorder());
        testing::move(d, r.pointOn(r.picture(17)));
        QVERIFY(r.picture(17).hasBorder());
        // The border is drawn: the box's corner is black.
        QCOMPARE(testing::pixel(d, r.picture(17).mapTo(&d, QPoint(0, 0))), QColor(Qt::black));
        testing::release(d, r.pointOn(r.picture(17)));  // wrong: the border goes
        QVERIFY(!r.picture(17).hasBorder());
        // Waits out the wrong drop's × before the right drop, so the log ends with exactly one
        // sound from each.
        r.waitOut();
        r.drag(7, r.pointOn(r.picture(7)));  // right: the border goes with the picture
        QVERIFY(!r.picture(7).hasBorder());
        // After both drops no picture in the table keeps a border.
        for (const drill::PagePicture& p : drill::pageTable()) QVERIFY(!r.picture(p.index).hasBorder());
        QCOMPARE(*r.sounds, (QStringList{"x.wav play", "o.wav play"}));
    }

    // A drill left in the middle of play, with two right drops, the × up and name 5 lit, is left
    // through メニュー and entered again from the menu. The new drill must start as the first one did:
    // page 0, no score, nothing lit or matched, every caption and picture back, no marks, medal or
    // running Timer2.
    void leavingAndComingBackStartsAfresh()
    {
        Run r;
        r.dropOn(7, 7);
        r.waitOut();
        r.dropOn(36, 36);
        r.dropOn(12, 20);  // a wrong drop: the × is still up
        testing::move(*r.d, centre(r.name(5)));
        testing::click(*r.d, centre(r.d->button("Command2")));
        QCOMPARE(r.t.screen()->id(), MenuId);
        Screen& menu = *r.t.screen();
        testing::click(menu, centre(menu.button("Command2")));
        // r.d is set to the screen now shown, so the checks that follow, including those through
        // r's accessors, look at the drill reached from the menu.
        r.d = dynamic_cast<Drill*>(r.t.screen());
        QVERIFY(r.d);
        Drill& d = *r.d;
        QCOMPARE(d.shownPage(), 0);
        QCOMPARE(d.correctCount(), 0);
        QCOMPARE(d.litIndex(), -1);
        QVERIFY(r.redLabels().isEmpty());
        for (int i = 0; i < drill::NameCount; ++i) {
            QVERIFY(!d.matched(i));
            QCOMPARE(r.name(i).caption(), QString::fromUtf8(apparatus::ApparatusCatalogue()[i].name));
            QVERIFY(r.picture(i).Visible());
        }
        for (const char* c : {"Frame2", "Frame3", "Picture1"}) QVERIFY(!d.panel(c).Visible());
        QCOMPARE(d.timer("Timer2").interval(), 0);

        // 器具説明 leads to the explanation screen.
        testing::click(d, centre(d.button("Command1")));
        QCOMPARE(r.t.screen()->id(), ExplanationId);
        // Nothing was recorded in t.errors on the way to the explanation screen.
        QVERIFY(r.t.errors.isEmpty());
    }
};

VERMINAS_TEST_MAIN(DrillTest)
#include "test_drill.moc"
