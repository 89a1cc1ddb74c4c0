// SPDX-License-Identifier: GPL-3.0-or-later
// verminas-check as a teacher runs it: clean on the shipped data, every fault
// of a broken folder reported once, lines measured as the program's own lists
// show them; and tools/text-to-data making files that the program reads.
#include "checker.h"
#include "formats/text.h"
#include "shell/errors.h"
#include "shell/files.h"
#include "sound/sound.h"
#include "support.h"
#include "wavs.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStringEncoder>

using namespace shell;

namespace {

// The build folder, which holds the shipped data folders that the checker must pass.
const QString built = QStringLiteral(VERMINAS_BUILD_DIR);

// status stays -1 when the process timed out or did not exit normally; out holds no empty lines,
// because run splits with SkipEmptyParts; ms is the wall time until the process finished.
struct Run {
    int status = -1;
    QStringList out;  // stdout, line by line
    QString err;
    qint64 ms = 0;
};

// With an empty folder the child keeps the test's own working directory; relative arguments
// resolve in whichever directory it gets. After 60 seconds without finishing, r comes back with
// status -1 and nothing read.
Run run(const QString& program, const QStringList& args, const QString& folder = {})
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProgram(program);
    p.setArguments(args);
    QElapsedTimer clock;
    clock.start();
    p.start();
    Run r;
    if (!p.waitForFinished(60000)) return r;
    r.ms = clock.elapsed();
    // A crash keeps status -1, so it can never pass as 0.
    if (p.exitStatus() == QProcess::NormalExit) r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Run checker(const QStringList& args) { return run(QStringLiteral(VERMINAS_CHECK), args); }
Run converter(const QStringList& args, const QString& folder = {})
{
    // The converter is a script in the source tree, run through bash with folder as its working
    // directory.
    return run(QStringLiteral("bash"), QStringList{QStringLiteral(VERMINAS_SOURCE_DIR "/tools/text-to-data")} + args, folder);
}

// Encodes text the way the data's text files are written, so fixtures can be built from readable
// strings.
QByteArray sjis(const QString& text)
{
    QStringEncoder encoder("Shift_JIS");
    return encoder.encode(text);
}

QString repeat(const QString& s, int n) { return s.repeated(n); }

// One colour: the checker reads only the size.
QByteArray gif(int w, int h) { return testing::gif(w, h, 0xFF0000, 0xFF0000); }

QStringList problemLines(const Run& r)
{
    QStringList lines = r.out;
    // Drops the heading line that names the folder and the summary line, whether it says there are
    // no problems or gives a count, leaving one line per problem, each starting with a path.
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("検査する")) || l.startsWith(QStringLiteral("問題")); });
    return lines;
}

}  // namespace

class CheckTest : public QObject {
    Q_OBJECT
private slots:
    void shippedDataIsClean()
    {
        // Named, and with no argument: the folders beside the checker, as installed.
        for (const QStringList& args : {QStringList{built}, QStringList{}}) {
            const Run r = checker(args);
            // Both ways must name the build folder in the heading, report no problem and exit with
            // 0 within five seconds.
            QCOMPARE(r.status, 0);
            QCOMPARE(r.out, QStringList({QStringLiteral("検査するフォルダー: ") + built, QStringLiteral("問題はありません。")}));
            QVERIFY2(r.ms < 5000, qPrintable(QStringLiteral("took %1 ms").arg(r.ms)));
        }
    }

    void everyFaultIsReportedOnce()
    {
        testing::Fixture f;
        // Starts from a copy of the shipped data, so any line beyond the faults listed below
        // counts as an extra report.
        f.copyBuiltData();
        struct Fault {
            const char* file;
            const char* where;  // ":line:column" or "" for the whole file
            const char* says;
        };
        // A fault is matched by its file, its position and a piece of its message, not by the
        // whole text.
        const Fault faults[] = {
            {"器具/k1.gif", "", "ファイルがありません。"},
            {"器具/k2.gif", "", "フォルダーになっています"},
            {"器具/k3.gif", "", "K3.GIF はありますが"},
            {"器具/k4.gif", "", "GIF の絵ではありません"},
            {"器具/k5.gif", "", "213 × 10 ピクセル"},
            {"器具/k6.gif", "", "10 × 396 ピクセル"},
            {"器具/k8.gif", "", "途中で切れています"},
            {"説明/s1.txt", ":2:4", "LF だけで終わっています"},
            {"説明/s2.txt", "", "改行がすべて LF だけです"},
            {"説明/s3.txt", ":2:3", "文字ではないバイト（0x85 0x40）"},
            {"説明/s4.txt", "", "UTF-8 で書かれています"},
            {"説明/s5.txt", ":2:17", "一覧の幅に収まりません"},
            {"説明/s6.txt", ":2:3", "改行（CR LF）がありません"},
            {"説明/s7.txt", ":2:1", "2 バイト文字の途中（0x82）で終わっています"},
            {"説明/s8.txt", ":1:2", "制御文字（0x09）"},
            {"説明/s11.txt", "", "UTF-8 で書かれています"},
            {"説明/s12.txt", "", "UTF-16（メモ帳の「Unicode」）で書かれています"},
            {"説明/kippu.txt", ":1:17", "一覧の幅に収まりません"},
            {"説明/chuuwa.txt", "", "ファイルがありません。"},
            {"音声/o.wav", "", "WAV ファイルではありません"},
            {"音声/x.wav", "", "途中で切れています"},
        };
        f.remove(QStringLiteral("器具/k1.gif"));
        f.remove(QStringLiteral("器具/k2.gif"));
        // k2.gif is replaced by a folder of the same name.
        QDir(f.path()).mkpath(QStringLiteral("器具/k2.gif"));
        // Renamed to upper case, so the expected report names K3.GIF as present under another
        // case.
        QFile::rename(f.path() + QStringLiteral("/器具/k3.gif"), f.path() + QStringLiteral("/器具/K3.GIF"));
        f.write(QStringLiteral("器具/k4.gif"), "GIF? no, a note\r\n");
        f.write(QStringLiteral("器具/k5.gif"), gif(213, 10));
        f.write(QStringLiteral("器具/k6.gif"), gif(10, 396));
        f.write(QStringLiteral("器具/k7.gif"), gif(212, 395));  // exactly the box: fine
        // Dropping the last 40 bytes of a 60 × 60 picture ends it inside the picture data, not
        // just before the trailer.
        f.write(QStringLiteral("器具/k8.gif"), gif(60, 60).chopped(40));
        f.write(QStringLiteral("説明/s1.txt"), sjis(QStringLiteral("一行目\r\n二行目\nつづき\r\n")));
        f.write(QStringLiteral("説明/s2.txt"), sjis(QStringLiteral("あ\nい\n")));
        f.write(QStringLiteral("説明/s3.txt"), sjis(QStringLiteral("正しい行\r\n")) + "ab\x85\x40" "cd\r\n");
        f.write(QStringLiteral("説明/s4.txt"), QStringLiteral("日本語\r\n二行目\r\n").toUtf8());
        f.write(QStringLiteral("説明/s5.txt"), sjis(QStringLiteral("短い\r\n") + repeat(QStringLiteral("漢"), 30) + QStringLiteral("\r\n")));
        f.write(QStringLiteral("説明/s6.txt"), sjis(QStringLiteral("一行目\r\n最後")));
        f.write(QStringLiteral("説明/s7.txt"), sjis(QStringLiteral("一行目\r\n")) + "\x82");
        f.write(QStringLiteral("説明/s8.txt"), "a\tb\r\n");
        f.write(QStringLiteral("説明/s9.txt"), "");  // an empty list is allowed
        // UTF-8 whose bytes are all code page 932 as well: 繧阪≧縺ｨ蜿ｰ on screen.
        f.write(QStringLiteral("説明/s11.txt"), QStringLiteral("ろうと台\r\nガラス器具\r\n").toUtf8());
        QString notepad = QStringLiteral("\uFEFF一行目\r\n二行目\r\n");
        // The QString's UTF-16 code units, mark first, are written as raw bytes, as Notepad's
        // Unicode saves them.
        f.write(QStringLiteral("説明/s12.txt"), QByteArray(reinterpret_cast<const char*>(notepad.utf16()), notepad.size() * 2));
        // Blanks past the edge hide nothing.
        f.write(QStringLiteral("説明/s10.txt"), sjis(QStringLiteral("短い行") + repeat(QStringLiteral("　"), 30) + QStringLiteral("\r\n")));
        // The same seventeen characters: too wide for kippu's list, not for jouryu2's.
        f.write(QStringLiteral("説明/kippu.txt"), sjis(repeat(QStringLiteral("漢"), 17) + QStringLiteral("\r\n")));
        f.write(QStringLiteral("説明/jouryu2.txt"), sjis(repeat(QStringLiteral("漢"), 17) + QStringLiteral("\r\n")));
        f.remove(QStringLiteral("説明/chuuwa.txt"));
        f.write(QStringLiteral("音声/o.wav"), "not a sound");
        // The shipped x.wav, cut to its first 1000 bytes.
        QFile wav(built + QStringLiteral("/音声/x.wav"));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        f.write(QStringLiteral("音声/x.wav"), wav.readAll().left(1000));

        const Run r = checker({f.path()});
        QCOMPARE(r.status, 1);
        const QStringList problems = problemLines(r);
        for (const Fault& fault : faults) {
            // A report belongs to a fault when it starts with the file's path, its :line:column if
            // it has one, and a colon and a space.
            const QString head = f.path() + QLatin1Char('/') + QString::fromUtf8(fault.file) + QLatin1String(fault.where) + QLatin1String(": ");
            const auto hits = std::count_if(problems.begin(), problems.end(), [&](const QString& l) {
                return l.startsWith(head) && l.contains(QString::fromUtf8(fault.says));
            });
            // Zero hits means the fault was missed and two or more means it was reported twice;
            // both fail.
            QVERIFY2(hits == 1, qPrintable(QStringLiteral("%1 … %2: %3 times in\n%4").arg(head, QString::fromUtf8(fault.says)).arg(hits).arg(problems.join('\n'))));
        }
        // No extra lines are allowed either, so k7, s9, s10 and jouryu2 must pass.
        QCOMPARE(problems.size(), qsizetype(std::size(faults)));
        // The summary line must count the same number of problems.
        QCOMPARE(r.out.last(), QStringLiteral("問題が %1 件あります。").arg(std::size(faults)));
    }

    void aMissingFolderIsOneProblem()
    {
        testing::Fixture f;
        f.copyBuiltData();
        // A removed folder must give one line for the folder, not one line per file it should
        // hold.
        QVERIFY(QDir(f.path() + QStringLiteral("/音声")).removeRecursively());
        const Run r = checker({f.path()});
        QCOMPARE(r.status, 1);
        QCOMPARE(problemLines(r), QStringList{f.path() + QStringLiteral("/音声: フォルダーがありません。")});

        // A folder that does not exist is a single problem.
        const Run none = checker({f.path() + QStringLiteral("/nowhere")});
        QCOMPARE(none.status, 1);
        QCOMPARE(problemLines(none).size(), 1);
        // An unknown option is a usage error with status 2, unlike a data problem's 1.
        QCOMPARE(checker({QStringLiteral("--bogus")}).status, 2);
    }

    // 器具, 説明 or 音声 given alone is checked as what its name says; any
    // other folder without them is one line saying what to give.
    void aDataFolderAloneIsCheckedByItsName()
    {
        testing::Fixture f;
        f.copyBuiltData();
        f.write(QStringLiteral("説明/s1.txt"), sjis(QStringLiteral("あ\nい\n")));
        f.remove(QStringLiteral("音声/x.wav"));
        struct Case {
            const char* folder;
            QStringList problems;
        };
        const Case cases[] = {
            {"器具", {}},
            {"説明", {f.path() + QStringLiteral("/説明/s1.txt: 改行がすべて LF だけです。")}},
            {"音声", {f.path() + QStringLiteral("/音声/x.wav: ファイルがありません。")}},
            {"other", {f.path() + QStringLiteral("/other: データのフォルダーではありません（器具、説明、音声 のどれもありません）。")}},
        };
        QDir(f.path()).mkpath(QStringLiteral("other"));
        for (const Case& c : cases) {
            const Run r = checker({f.path() + QLatin1Char('/') + QString::fromUtf8(c.folder)});
            QStringList heads = problemLines(r);
            // Keeps each line up to and including its first 。 so later explanation is ignored; a
            // line without one becomes empty, since indexOf gives -1 and left(0) is empty.
            for (QString& h : heads) h = h.left(h.indexOf(QStringLiteral("。")) + 1);
            QCOMPARE(heads, c.problems);
            // Status is 0 exactly when the case expects no problem.
            QCOMPARE(r.status, c.problems.isEmpty() ? 0 : 1);
        }
    }

    // A file given alone is judged by its name; a name the program never
    // reads is answered with every name it does.
    void aFileAloneIsJudgedByItsName()
    {
        testing::Fixture f;
        f.copyBuiltData();
        // Each is a valid name of its kind and must pass checkFile with no problem.
        for (const char* file : {"器具/k40.gif", "説明/s1.txt", "説明/kansou2.txt", "音声/gokaku.wav"}) {
            check::Checker c;
            c.checkFile(f.path() + QLatin1Char('/') + QString::fromUtf8(file));
            QVERIFY2(c.problems().empty(), file);
        }
        // k41.gif gets k40's bytes, so its content passes and only its name, one past the last
        // picture, is wrong.
        QVERIFY(QFile::copy(f.path() + QStringLiteral("/器具/k40.gif"), f.path() + QStringLiteral("/器具/k41.gif")));
        check::Checker c;
        c.checkFile(f.path() + QStringLiteral("/器具/k41.gif"));
        QCOMPARE(c.problems().size(), size_t(1));
        QCOMPARE(c.problems()[0].message,
                 QStringLiteral("プログラムが読むファイルの名前ではありません（k1.gif … k40.gif、s1.txt … s40.txt、jouryu1.txt、jouryu2.txt、"
                                "chuuwa.txt、kippu.txt、kansou1.txt、kansou2.txt、o.wav、x.wav、gokaku.wav のどれかです）。"));
    }

    // The checker and the program read a picture with the same reader: what
    // one shows the other passes, what one refuses the other reports.
    void checkerAndProgramAgreeOnPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        // The rows cover a whole picture, one that lacks only its last byte and is still shown,
        // and several that are refused.
        QTest::newRow("whole") << gif(20, 10) << true;
        QTest::newRow("no trailer") << gif(20, 10).chopped(1) << true;
        QTest::newRow("cut inside the image") << gif(60, 60).chopped(40) << false;
        QTest::newRow("header only") << QByteArray("GIF89a\x14\0\x0A\0", 10) << false;
        QTest::newRow("no image") << QByteArray("GIF89a\x14\0\x0A\0\0\0\0;", 14) << false;
        QTest::newRow("not a GIF") << QByteArray("\x89PNG\r\n\x1A\n") << false;
    }
    void checkerAndProgramAgreeOnPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        testing::Fixture f;
        f.write(QStringLiteral("器具/k1.gif"), bytes);
        const QString path = f.path() + QStringLiteral("/器具/k1.gif");
        bool read = true;
        try {
            // readPicture throwing DataFileError is the program refusing the picture; returning
            // normally counts as shown.
            readPicture(path);
        } catch (const DataFileError&) {
            read = false;
        }
        QCOMPARE(read, shown);
        check::Checker c;
        c.checkFile(path);
        // The checker must find a problem exactly when the program refuses.
        QCOMPARE(c.problems().empty(), shown);
    }

    // The drill's players and the checker read a sound by the same rule: what
    // plays passes, and what stays silent is named.
    void checkerAndPlayerAgreeOnSounds_data()
    {
        using testing::chunk, testing::format, testing::le32, testing::riff;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("played");  // bytes of sound the player gets; -1: silent
        QTest::addColumn<QString>("says");

        // format takes the format tag, channels, rate and bits, as the rows below show; two 16-bit
        // channels make 4-byte frames, so the 400 sample bytes are 100 frames.
        const QByteArray fmt = chunk("fmt ", format(1, 2, 44100, 16)), samples(400, '\x10');
        const QByteArray whole = riff(fmt + chunk("data", samples));
        QTest::newRow("plain") << whole << 400 << QString();
        // A recorder writes the sizes when it stops; one that never stopped leaves them unknown.
        QTest::newRow("length never written") << "RIFF" + le32(0xFFFFFFFF) + "WAVE" + fmt + "data" + le32(0xFFFFFFFF) + samples + "xyz"
                                              << 400 << QString();
        // Bytes after the data chunk, whether stray ones or a chunk cut short, do not silence the
        // sound.
        QTest::newRow("stray bytes after the data") << whole + QByteArray(16, '\xA5') << 400 << QString();
        QTest::newRow("a list cut after the data") << whole + chunk("LIST", QByteArray(100, 'i')).left(40) << 400 << QString();
        // Here the data holds 402 bytes; like the 403 read to the end when the sizes were never
        // written, they are cut to whole frames, giving 400.
        QTest::newRow("a frame cut off at the end") << riff(fmt + chunk("data", samples + "xy")) << 400 << QString();

        // The whole file is 444 bytes: 12 for the RIFF header, 24 for fmt, 8 for the data header
        // and 400 of samples. Ten fewer end it at 434 bytes, inside the data.
        QTest::newRow("cut inside the data") << whole.left(whole.size() - 10) << -1 << QStringLiteral("途中で切れています（434 バイトで終わっています）");
        QTest::newRow("6 kHz") << riff(chunk("fmt ", format(1, 1, 6000, 16)) + chunk("data", samples)) << -1
                               << QStringLiteral("サンプリング周波数が 6000 Hz です。音が鳴りません。鳴るのは 8000 Hz から 192000 Hz までです。");
        QTest::newRow("9 channels") << riff(chunk("fmt ", format(1, 9, 44100, 8)) + chunk("data", samples)) << -1
                                    << QStringLiteral("チャンネル数が 9 です。音が鳴りません。鳴るのは 1 から 8 チャンネルまでです。");
        QTest::newRow("64-bit float") << riff(chunk("fmt ", format(3, 1, 44100, 64)) + chunk("data", samples)) << -1
                                      << QStringLiteral("64 ビットの浮動小数点の WAV です。");
        QTest::newRow("12-bit PCM") << riff(chunk("fmt ", format(1, 1, 44100, 12)) + chunk("data", samples)) << -1
                                    << QStringLiteral("12 ビットの PCM の WAV です。");
        QTest::newRow("compressed") << riff(chunk("fmt ", format(2, 1, 44100, 4)) + chunk("data", samples)) << -1
                                    << QStringLiteral("圧縮された WAV（形式 2）です。");
        QTest::newRow("empty data") << riff(fmt + chunk("data", {})) << -1 << QStringLiteral("音（data）が空です。音が鳴りません。");
        QTest::newRow("less than a frame") << riff(fmt + chunk("data", "abc")) << -1
                                           << QStringLiteral("音（data）が 3 バイトしかなく、1 フレーム（4 バイト）に足りません。");
        QByteArray badAlign = format(1, 2, 44100, 16);
        // Offset 12 of the fmt body is the frame size (block align), set to 3 where two 16-bit
        // channels need 4.
        badAlign[12] = 3;
        QTest::newRow("frame size disagrees") << riff(chunk("fmt ", badAlign) + chunk("data", samples)) << -1
                                              << QStringLiteral("1 フレーム 3 バイトとありますが、16 ビット 2 チャンネルなら 4 バイトです");
        QTest::newRow("no data") << riff(fmt) << -1 << QStringLiteral("音（data）がありません");
        QTest::newRow("no format") << riff(chunk("data", samples)) << -1 << QStringLiteral("形式（fmt）がないか、壊れています");
        QTest::newRow("not a WAV") << QByteArray("not a sound") << -1 << QStringLiteral("WAV ファイルではありません");
    }
    void checkerAndPlayerAgreeOnSounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, played);
        QFETCH(QString, says);
        testing::Fixture f;
        f.write(QStringLiteral("音声/o.wav"), bytes);
        const QString path = f.path() + QStringLiteral("/音声/o.wav");
        // readWav gives null for a sound the player would not play; otherwise it gives the samples
        // it would play.
        const std::shared_ptr<const sound::Pcm> pcm = sound::readWav(path);
        QCOMPARE(pcm ? int(pcm->data.size()) : -1, played);
        check::Checker c;
        c.checkFile(path);
        // A playable sound must pass the checker; if it does not, the failure shows the first
        // problem's text.
        if (played >= 0) {
            QVERIFY2(c.problems().empty(), qPrintable(c.problems().empty() ? QString() : c.problems().front().text()));
            return;
        }
        // A silent sound must be named by exactly one problem whose message holds says.
        QCOMPARE(c.problems().size(), size_t(1));
        QVERIFY2(c.problems().front().message.contains(says), qPrintable(c.problems().front().message));
    }

    // The checker's verdict matches the real screen's list: its width, its
    // font, and the scroll bar that a list with more lines than rows has.
    void linesAreMeasuredAsTheScreensListShowsThem_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("file");
        QTest::newRow("explanation") << int(ScreenId::説明) << QStringLiteral("List1") << QStringLiteral("s1.txt");
        QTest::newRow("distillation precautions") << int(ScreenId::蒸留) << QStringLiteral("List2") << QStringLiteral("jouryu2.txt");
        QTest::newRow("gas drying") << int(ScreenId::気体の乾燥) << QStringLiteral("List1") << QStringLiteral("kansou1.txt");
    }
    void linesAreMeasuredAsTheScreensListShowsThem()
    {
        QFETCH(int, screen);
        QFETCH(QString, list);
        QFETCH(QString, file);
        testing::TestApp t;
        Screen& s = t.open(ScreenId(screen));
        ListBox& box = s.list(qPrintable(list));
        box.SetVisible(true);
        testing::Fixture f;
        const QString path = f.path() + QLatin1Char('/') + file;
        const QFontMetrics fm(box.font());
        // Loads the text into the list as the program would, lets events run so the list lays
        // itself out, and returns the viewport width less one pixel as the room a line may fill.
        auto room = [&](const QByteArray& text) {
            f.write(file, text);
            box.setItems(readTextLines(path));
            QApplication::processEvents();
            return box.viewport()->width() - 1;
        };
        // The checker's column for its first problem, or 0 when it finds none.
        auto reported = [&](const QByteArray& text) {
            f.write(file, text);
            check::Checker c;
            c.checkFile(path);
            return c.problems().empty() ? 0 : c.problems().front().column;
        };

        // The longest run of one full-width character that the list shows whole.
        const int plain = room("x\r\n");
        // plain is the room with no scroll bar; fits grows one 漢 at a time while its advance stays
        // within that room.
        QString fits;
        while (fm.horizontalAdvance(fits + QStringLiteral("漢")) <= plain) fits += QStringLiteral("漢");
        // The longest run that fits must pass, and one more character must be reported at the
        // column of that extra character.
        QCOMPARE(reported(sjis(fits + QStringLiteral("\r\n"))), 0);
        QCOMPARE(reported(sjis(fits + QStringLiteral("漢\r\n"))), int(fits.size()) + 1);

        // With more lines than rows the scroll bar takes room from every line.
        const QByteArray many = sjis(fits + QStringLiteral("\r\n") + QStringLiteral("x\r\n").repeated(box.height() / box.rowHeight() + 1));
        // One more line than the rows that fit, after the long line, forces a scroll bar; it
        // narrows the viewport below the width fits needs, and the checker must report that too.
        const int scrolled = room(many);
        QVERIFY(box.verticalScrollBar()->isVisible());
        QVERIFY(fm.horizontalAdvance(fits) > scrolled);
        QVERIFY(reported(many) > 0);
    }

    void convertedTextIsWhatTheProgramReads()
    {
        testing::Fixture f;
        const QString in = f.path() + QStringLiteral("/teacher.txt"), out = f.path() + QStringLiteral("/説明/s1.txt");
        // A byte order mark, every kind of line end, no break after the last line,
        // and the characters that differ between JIS and code page 932.
        f.write(QStringLiteral("teacher.txt"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("一行目\r\n二行目\r三行目\n\n四行目　〜～①").toUtf8());
        const Run r = converter({in, out});
        QCOMPARE(r.status, 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The output decodes to five lines: CR LF, lone CR and lone LF each end a line, the blank
        // line stays and the mark is gone; 〜 comes back as ～, as the expected list shows.
        QCOMPARE(formats::decodeLines(bytes), QStringList({"一行目", "二行目", "三行目", "", "四行目　～～①"}));
        QVERIFY(bytes.endsWith("\r\n"));
        // Every LF in the output belongs to a CR LF, and the last line gets one too.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        check::Checker c;
        c.checkFile(out);
        QVERIFY(c.problems().empty());
    }

    void convertsNotepadsUnicode()
    {
        testing::Fixture f;
        const QString text = QStringLiteral("\uFEFF一行目\r\n二行目～①");
        f.write(QStringLiteral("le.txt"), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
        // The relative names resolve in the fixture folder, the converter's working directory; the
        // output must be exactly the Shift_JIS bytes with a final CR LF.
        const Run r = converter({QStringLiteral("le.txt"), QStringLiteral("説明/s1.txt")}, f.path());
        QCOMPARE(r.status, 0);
        QFile out(f.path() + QStringLiteral("/説明/s1.txt"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), sjis(QStringLiteral("一行目\r\n二行目～①\r\n")));
    }

    // Whatever stops it, the converter leaves the old file as it was and
    // nothing beside it, and says why.
    void converterWritesNothingItCannotConvert_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("says");
        const QString out = QStringLiteral("out.txt");
        QTest::newRow("outside code page 932") << QStringLiteral("一行目\n二行目に𠮷\n").toUtf8() << out << QStringLiteral("teacher.txt:2:5: 「𠮷」（U+20BB7）");
        QTest::newRow("already Shift JIS") << sjis(QStringLiteral("一行目\r\n")) << out << QStringLiteral("すでにシフト JIS");
        // Code page 932 has codes for them, but no font shows them.
        QTest::newRow("private use") << QStringLiteral("外字\uE000と\uE757\n").toUtf8() << out
                                     << QStringLiteral("teacher.txt:1:3: 外字（利用者定義文字）があります。フォントにないので表示されません。\n"
                                                       "teacher.txt:1:5: 外字（利用者定義文字）があります。フォントにないので表示されません。\n");
        QTest::newRow("a folder as the output") << QByteArray("text\n") << QStringLiteral("説明") << QStringLiteral("説明: フォルダーです。");
        // One process for the whole text: a per-line converter took a minute here.
        QString big = QStringLiteral("ろうと台とガラス器具の説明です。ABCabc123\n").repeated(20000);
        QTest::newRow("a megabyte, one bad character at the end")
            << (big + QStringLiteral("さいごの行に𠮷\n")).toUtf8() << out << QStringLiteral("teacher.txt:20001:7: 「𠮷」");
    }
    void converterWritesNothingItCannotConvert()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, output);
        QFETCH(QString, says);
        testing::Fixture f;
        f.write(QStringLiteral("teacher.txt"), input);
        // out.txt already holds old, so any write to it by the converter fails the check below.
        f.write(QStringLiteral("out.txt"), "old");
        const Run r = converter({QStringLiteral("teacher.txt"), output}, f.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY2(r.ms < 10000, qPrintable(QStringLiteral("took %1 ms").arg(r.ms)));
        QFile old(f.path() + QStringLiteral("/out.txt"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        QStringList left;
        // Hidden files and subfolders are searched too; exactly two files, teacher.txt and
        // out.txt, means nothing was left beside them.
        for (QDirIterator it(f.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) left << it.next();
        QCOMPARE(left.size(), 2);
    }

    // The converter refuses what the program would refuse to read, measured
    // on what it would write and said in the program's words.
    void converterKeepsToTheProgramsLimits_data()
    {
        QTest::addColumn<QString>("text");  // what the converter is given, and writes as code page 932
        QTest::addColumn<bool>("read");
        // Each line is MaxTextBytes / 64 − 2 letters plus CR LF, so 64 lines make 64 ×
        // (MaxTextBytes / 64) bytes; with a MaxTextBytes of 6400, each line is 100 bytes and the
        // text is exactly 6400.
        const QString line = QStringLiteral("a").repeated(int(MaxTextBytes / 64) - 2) + QStringLiteral("\r\n");
        QTest::newRow("as many bytes as it reads") << line.repeated(64) << true;
        // One extra b in the last line makes the text a single byte longer.
        QTest::newRow("a byte more") << line.repeated(63) + QStringLiteral("b") + line << false;
        QTest::newRow("as many lines as it reads") << QStringLiteral("あ\r\n").repeated(int(MaxTextLines)) << true;
        // One line past MaxTextLines, given with bare LFs, which the converter writes as CR LF.
        QTest::newRow("a line more, from LF") << QStringLiteral("あ\n").repeated(int(MaxTextLines) + 1) << false;
    }
    void converterKeepsToTheProgramsLimits()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        testing::Fixture f;
        QString lines = text;
        // CR LF is first turned into LF so it is not doubled, then every LF becomes CR LF: the
        // written file is what the converter would produce, and readTextFile gives the program's
        // verdict on it.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        f.write(QStringLiteral("written.txt"), sjis(lines));
        QString reason;
        try {
            readTextFile(f.path() + QStringLiteral("/written.txt"));
        } catch (const DataFileError& e) {
            // An empty reason means the program read the file.
            reason = e.reason();
        }
        QCOMPARE(reason.isEmpty(), read);

        f.write(QStringLiteral("teacher.txt"), text.toUtf8());
        const Run r = converter({QStringLiteral("teacher.txt"), QStringLiteral("説明/s1.txt")}, f.path());
        // The converter must succeed and write s1.txt exactly when the program reads the text;
        // when it refuses, its message must hold the program's own reason.
        QCOMPARE(r.status, read ? 0 : 1);
        QCOMPARE(QFile::exists(f.path() + QStringLiteral("/説明/s1.txt")), read);
        if (!read) QVERIFY2(r.err.contains(reason), qPrintable(r.err + QStringLiteral(" / ") + reason));
    }
};

VERMINAS_TEST_MAIN(CheckTest)
#include "test_check.moc"
