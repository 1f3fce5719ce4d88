#pragma once

// The file that keeps the recent colours: $XDG_STATE_HOME/Quenwick/PrismelRecentColours.txt, a plain text of codes
// (see core/recent_colours.h), read and saved by the settings file's rules (see FindFile and UpdateFile): only a
// regular file of the user's is read or replaced, through no link of anyone else's and in no folder that another user
// can change; a new file is 0600 and its folders 0700; a read is bounded; a replacement is atomic, read, merged and
// written under the lock that every copy takes.
//
// Nothing is touched before the first read() or update(). Each failure is told once, however often it recurs.

#include "core/recent_colours.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace prismel {

class RecentColoursStore : public RecentColoursFile {
public:
    /// The file at its usual place for an application and program ("Quenwick", "Prismel"); without any home folder
    /// there is none, and nothing is kept.
    RecentColoursStore(const QString& application, const QString& program);
    /// A file of the caller's choosing.
    static RecentColoursStore AtPath(const QString& filePath);

    /// Empty when there is no place for the file at all; looked up at the first use, not when the store is made.
    const QString& filePath();

    /// Where a failure is told, one line without the program's name; nowhere unless set.
    void setErrorSink(std::function<void(const QString&)> sink) { m_errors = std::move(sink); }

    std::optional<std::string> read() override;
    bool update(const std::function<std::string(std::string_view)>& change) override;

private:
    RecentColoursStore() = default;

    void tell(const QString& error);

    QString m_application;
    QString m_program;
    std::optional<QString> m_filePath;
    std::function<void(const QString&)> m_errors;
    QSet<QString> m_told;
};

} // namespace prismel
