// SPDX-License-Identifier: GPL-3.0-or-later
// Chemical formulas in list rows: which runs of a line are formulas, and a
// row drawn with its counts as subscripts that cannot be taken for letters.
#include "formats/formula.h"
#include "shell/app.h"
#include "shell/rowtext.h"
#include "support.h"

#include <QAccessible>

using namespace shell;

namespace {

// The runs in one string: a formula in [ ], each count after an underscore.
QString shape(const QString& line)
{
    QString out;
    for (const formats::TextRun& run : formats::splitFormulas(line)) {
        if (!run.formula) {
            out += run.text;
            continue;
        }
        QString joined;
        out += QLatin1Char('[');
        for (const formats::FormulaPiece& p : run.pieces) {
            out += (p.count ? QStringLiteral("_") : QString()) + p.text;
            joined += p.text;
        }
        out += QLatin1Char(']');
        if (joined != run.text) return QStringLiteral("pieces %1 differ from %2").arg(joined, run.text);
    }
    return out;
}

class Lists : public Screen {
public:
    explicit Lists(App& app) : Screen(app, ScreenId::メニュー, table()) {}
    static ScreenDesign table()
    {
        return {
            .caption = "formulas",
            .width = 6000,
            .height = 3000,
            .font = {Face::Mincho, 12},
            .controls = {{.name = "List1", .kind = Kind::List, .left = 150, .top = 150, .width = 4000, .height = 2000,
                          .back = 0xFFFFFF, .font = {Face::Mincho, 12}}},
        };
    }
};

}  // namespace

class FormulasTest : public QObject {
    Q_OBJECT

private slots:
    void runs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("runs");
        const auto row = [](const char* line, const char* runs) { QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(runs); };
        // Formulas, ASCII and full width alike, among Japanese and ＋ →.
        row("CaCO3＋2HCl", "[CaCO_3]＋[2HCl]");
        row("　→CaCl2＋H2O＋CO2", "　→[CaCl_2]＋[H_2O]＋[CO_2]");
        row("ＣａＣＯ３＋２ＨＣｌ", "[CaCO_3]＋[2HCl]");
        row("　→ＣａＣｌ２＋Ｈ２Ｏ", "　→[CaCl_2]＋[H_2O]");
        row("石灰石にふれてCO2が出る。", "石灰石にふれて[CO_2]が出る。");
        row("Ca(OH)2とＣａ（ＯＨ）２", "[Ca(OH)_2]と[Ca(OH)_2]");
        row("(NH4)2SO4、Al2(SO4)3", "[(NH_4)_2SO_4]、[Al_2(SO_4)_3]");
        row("MnO2＋4HCl→MnCl2＋2H2O＋Cl2", "[MnO_2]＋[4HCl]→[MnCl_2]＋[2H_2O]＋[Cl_2]");
        row("C10H8とO2とH2", "[C_10H_8]と[O_2]と[H_2]");
        row("塩素Clとナトリウムのない", "塩素[Cl]とナトリウムのない");
        // Parentheses around a formula are punctuation.
        row("気体（CO2）を集める", "気体（[CO_2]）を集める");
        row("(ＣＯ２)", "([CO_2])");
        // Not formulas.
        row("A4の紙、B5の紙、100mL、pH", "A4の紙、B5の紙、100mL、pH");
        row("Ｃの管、Aの液、O", "Ｃの管、Aの液、O");
        row("100V、3F、5K", "100V、3F、5K");
        row("１０分の１、①、Ⅳ、2つ", "１０分の１、①、Ⅳ、2つ");
        row("H1O、H02、0CO2、1CO2", "H1O、H02、0CO2、1CO2");
        row("Ca(OH)、(A)、()、Xe2Q", "Ca(OH)、(A)、()、Xe2Q");
        row("CO2gas", "CO2gas");
        row("", "");
    }
    void runs()
    {
        QFETCH(QString, line);
        QFETCH(QString, runs);
        QCOMPARE(shape(line), runs);
    }

    // The count is drawn smaller and lower than the letters: the 2 of CaCl2
    // cannot be read as a letter, nor the l as a 1. The row is measured as
    // it is drawn, and read out as its plain text.
    void rowDrawsCountsAsSubscripts()
    {
        testing::TestApp t;
        Lists s(t.app);
        s.build();
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        ListBox& list = s.list("List1");
        list.setItems({QStringLiteral("CaCl2"), QStringLiteral("CaCl")});
        QApplication::processEvents();

        const QImage image = testing::grab(*list.viewport());
        const int rowHeight = list.rowHeight();
        // The ink's columns and, for each column, the lowest dark row.
        const auto ink = [&](int row) {
            std::vector<int> bottom(image.width(), -1);
            for (int x = 0; x < image.width(); ++x)
                for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y)
                    if (qGray(image.pixel(x, y)) < 128) bottom[x] = y - row * rowHeight;
            return bottom;
        };
        const std::vector<int> withCount = ink(0), letters = ink(1);
        int lettersEnd = 0, lettersBottom = 0;
        for (int x = 0; x < int(letters.size()); ++x)
            if (letters[x] >= 0) lettersEnd = x, lettersBottom = std::max(lettersBottom, letters[x]);
        QVERIFY2(lettersEnd > 0, "CaCl drew no ink");
        // The letters draw the same in both rows; the 2 lies right of them, below their baseline.
        int countLeft = -1, countBottom = -1;
        for (int x = lettersEnd + 1; x < int(withCount.size()); ++x)
            if (withCount[x] >= 0) {
                if (countLeft < 0) countLeft = x;
                countBottom = std::max(countBottom, withCount[x]);
            }
        QVERIFY2(countLeft > lettersEnd, "no count drawn after the letters");
        QVERIFY2(countBottom >= lettersBottom + 2, qPrintable(QStringLiteral("count's ink ends at %1, letters' at %2").arg(countBottom).arg(lettersBottom)));
        QVERIFY(countBottom < rowHeight);
        for (int x = 0; x <= lettersEnd; ++x) QCOMPARE(withCount[x], letters[x]);

        // The width the checker measures is where the ink ends.
        const int width = rowTextWidth(QStringLiteral("CaCl2"), list.font());
        int lastInk = 0;
        for (int x = 0; x < int(withCount.size()); ++x)
            if (withCount[x] >= 0) lastInk = x;
        QVERIFY2(lastInk <= width + 1 && lastInk >= width - 4, qPrintable(QStringLiteral("ink to %1, width %2").arg(lastInk).arg(width)));

        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(&list)->child(0);
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("CaCl2"));
    }

    // A row without a formula is drawn and measured exactly as before: one
    // line of the list's font.
    void plainRowsAsBefore()
    {
        testing::TestApp t;
        Lists s(t.app);
        s.build();
        ListBox& list = s.list("List1");
        const QString line = QStringLiteral("ろうとの先を、ビーカーの壁につける。100mL");
        QCOMPARE(rowTextWidth(line, list.font()), QFontMetrics(list.font()).horizontalAdvance(line));
        QVERIFY(!layoutRow(line, list.font()).hasFormula());
    }
};

VERMINAS_TEST_MAIN(FormulasTest)
#include "test_formulas.moc"
