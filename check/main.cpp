// SPDX-License-Identifier: GPL-3.0-or-later
// verminas-check: checks the data folders of ヴェルミナス for teachers.
//
//   verminas-check            the folders beside the installed program
//   verminas-check PATH...    data folders (holding 器具, 説明, 音声), one of
//                             those three itself, or single files
//
// One line per problem; exit status 0 only when nothing is wrong.
#include "checker.h"

#include "platform/platform.h"
#include "shell/files.h"
#include "shell/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyleFactory>
#include <cstdio>

namespace {

// Qt's own warnings (a missing runtime folder and the like) are not for teachers.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

void print(FILE* to, const QString& text) { std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), to); }

QString usage()
{
    return QString::fromUtf8(
    "使い方: verminas-check [フォルダーまたはファイル ...]\n"
    "\n"
    "ヴェルミナスが読むデータ（器具/k1.gif … k40.gif、説明/s1.txt … s40.txt と実験の説明、\n"
    "音声/o.wav、x.wav、gokaku.wav）を調べ、問題を 1 件 1 行で「ファイル:行:文字: 内容」と表示します。\n"
    "引数がなければ、インストールされたプログラムの横のフォルダーを調べます。\n"
    "フォルダーを指定すると、その下の 器具、説明、音声 を調べます。\n"
    "器具、説明、音声 のフォルダーそのものを指定すると、そのフォルダーのファイルだけを調べます。\n"
    "ファイルを指定すると、名前（k3.gif、s12.txt、kippu.txt など）に合わせてそのファイルだけを調べます。\n"
    "\n"
    "読める大きさ: 説明文は %1 KiB・%2 行まで、絵は %3 MiB まで。\n"
    "\n"
    "終了コード: 0 問題なし、1 問題あり、2 使い方の誤り。")
        .arg(shell::MaxTextBytes / 1024).arg(shell::MaxTextLines).arg(shell::MaxPictureBytes / (1024 * 1024));
}

}  // namespace

int main(int argc, char** argv)
{
    // Widths are measured in real list boxes; no display is needed for that.
    platform::measureWithoutDisplay();
    qInstallMessageHandler(quiet);
    QApplication qapp(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    shell::registerFontSubstitutes();

    QStringList targets = QApplication::arguments().mid(1);
    for (const QString& a : targets) {
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            print(stdout, usage());
            return 0;
        }
        if (a.startsWith(QLatin1Char('-'))) {
            print(stderr, QStringLiteral("verminas-check: 知らないオプションです: %1").arg(a));
            print(stderr, usage());
            return 2;
        }
    }
    if (targets.isEmpty()) targets << QApplication::applicationDirPath();

    check::Checker checker;
    size_t shown = 0;
    for (const QString& t : targets) {
        const QString path = QDir::cleanPath(QDir(t).absolutePath());
        if (QFileInfo(path).isDir()) {
            print(stdout, QStringLiteral("検査するフォルダー: %1").arg(path));
            checker.checkFolder(path);
        } else {
            print(stdout, QStringLiteral("検査するファイル: %1").arg(path));
            checker.checkFile(path);
        }
        for (; shown < checker.problems().size(); ++shown) print(stdout, checker.problems()[shown].text());
    }
    const auto count = checker.problems().size();
    if (count == 0) {
        print(stdout, QStringLiteral("問題はありません。"));
        return 0;
    }
    print(stdout, QStringLiteral("問題が %1 件あります。").arg(count));
    return 1;
}
