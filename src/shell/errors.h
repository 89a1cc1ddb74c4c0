// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace shell {

// A data file that cannot be read. The one boundary in App reports it and ends the program.
class DataFileError : public std::runtime_error {
public:
    DataFileError(QString path, QString reason)
        : std::runtime_error(path.toStdString()), path_(std::move(path)), reason_(std::move(reason)) {}
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

}  // namespace shell
