// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' data checker: finds what in the data folders would keep the
// program from showing a picture or a text, or from playing a sound, as it
// should. Every finding is one line a teacher can act on.
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace check {

struct Problem {
    QString path;     // the file or folder
    int line = 0;     // from 1; 0 when the problem is not on one line
    int column = 0;   // character in the line, from 1; 0 when none applies
    QString message;  // Japanese, ending in "。"
    QString text() const;  // "path:line:column: message"
};

class ListRoom;

// Every file name the program reads, for a teacher: "k1.gif … k40.gif、s1.txt … s40.txt、jouryu1.txt、…、gokaku.wav".
QString knownNames();

// One run of checks. It needs a QApplication: line widths are measured in the
// program's own list boxes, with the program's fonts and style.
class Checker {
public:
    Checker();
    ~Checker();

    // A data folder: 器具, 説明 and 音声 below it, every file the program reads;
    // or one of those three itself, told by its name.
    void checkFolder(const QString& folder);
    // One file, judged by its name (k<n>.gif, s<n>.txt, jouryu1.txt, …, o.wav, …).
    void checkFile(const QString& path);

    const std::vector<Problem>& problems() const { return problems_; }

private:
    // Every file of one kind below base (base/器具, base/説明, base/音声).
    void checkPictures(const QString& base);
    void checkTexts(const QString& base);
    void checkSounds(const QString& base);
    void checkPicture(const QString& path);
    void checkText(const QString& path, const QString& name);
    void checkSound(const QString& path);
    bool checkPresent(const QString& path);
    void report(const QString& path, int line, int column, const QString& message);

    std::unique_ptr<ListRoom> lists_;
    std::vector<Problem> problems_;
};

}  // namespace check
