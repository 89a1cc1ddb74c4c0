// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a minimal Qt Widgets program that shows an empty 768 x 480
// window and ends after its first paint, timed as the program's start-up is.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {
void mark(const char* phase)
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("%s %lld\n", phase, static_cast<long long>(ts.tv_sec) * 1000000000 + ts.tv_nsec);
}

class Empty : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_) return;
        painted_ = true;
        // The first paint is over when the pass that delivered it returns.
        QTimer::singleShot(0, qApp, [] {
            mark("paint");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool painted_ = false;
};
}  // namespace

int main(int argc, char** argv)
{
    mark("main");
    QApplication app(argc, argv);
    mark("qapp");
    Empty window;
    window.setFixedSize(768, 480);
    window.show();
    mark("shown");
    return QApplication::exec();
}
