#include "recent_colours_store.h"

#include "config_location.h"
#include "file_update.h"
#include "safe_file.h"

namespace prismel {

namespace {

// Twelve codes are under a hundred bytes; a file far larger is not the program's, and is neither read nor replaced.
constexpr qint64 kMaxRecentColoursBytes = 64 * 1024;
// An update takes a few milliseconds; waiting long for another copy would hold up the window.
constexpr std::chrono::milliseconds kLockTimeout{5000};

QString UsualPath(const QString& application, const QString& program) {
    const QString folder = UserStateFolder();
    return folder.isEmpty() ? QString() : QStringLiteral("%1/%2/%3RecentColours.txt").arg(folder, application, program);
}

} // namespace

RecentColoursStore::RecentColoursStore(const QString& application, const QString& program)
    : m_application(application), m_program(program) {}

RecentColoursStore RecentColoursStore::AtPath(const QString& filePath) {
    RecentColoursStore store;
    store.m_filePath = filePath;
    return store;
}

const QString& RecentColoursStore::filePath() {
    if (!m_filePath) {
        m_filePath = UsualPath(m_application, m_program);
    }
    return *m_filePath;
}

void RecentColoursStore::tell(const QString& error) {
    if (!m_told.contains(error)) {
        m_told.insert(error);
        if (m_errors) {
            m_errors(error);
        }
    }
}

std::optional<std::string> RecentColoursStore::read() {
    if (filePath().isEmpty()) {
        return std::nullopt;
    }
    const FileRead file = ReadFileAt(*m_filePath, kMaxRecentColoursBytes);
    switch (file.outcome) {
    case FileRead::Outcome::Absent: return std::string();
    case FileRead::Outcome::Read: return file.bytes.toStdString();
    default: break;
    }
    tell(QStringLiteral("the recent colours in %1 cannot be read: %2").arg(*m_filePath, file.reason));
    return std::nullopt;
}

bool RecentColoursStore::update(const std::function<std::string(std::string_view)>& change) {
    if (filePath().isEmpty()) {
        // Said already, once, by the settings, which have no place either.
        return false;
    }
    FileUpdate update;
    update.lockTimeout = kLockTimeout;
    update.maxBytes = kMaxRecentColoursBytes;
    update.change = [&change](const FileSpot&, const QByteArray& previous, QByteArray* next, QString*) {
        *next = QByteArray::fromStdString(
            change(std::string_view(previous.constData(), static_cast<std::size_t>(previous.size()))));
        return true;
    };
    QString reason;
    if (!UpdateFile(*m_filePath, update, &reason)) {
        tell(QStringLiteral("the recent colours could not be saved to %1: %2").arg(*m_filePath, reason));
        return false;
    }
    return true;
}

} // namespace prismel
