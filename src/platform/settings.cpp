#include "platform/settings.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <filesystem>
#include <system_error>

namespace {

// Longer texts are not a value this program ever wrote.
constexpr qsizetype kLongestValue = 32767;

// A fresh object per call: QSettings is reentrant, not thread-safe, and a new one sees the
// file as it is now.
struct Store : QSettings {
    Store()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("Quorvel Software"), QStringLiteral("Paginor")) {}
};

QString Key(const std::wstring& name) {
    return QString::fromStdWString(name);
}

}  // namespace

std::wstring ReadRegString(const std::wstring& name, bool) {
    Store settings;
    const QVariant value = settings.value(Key(name));
    if (value.typeId() != QMetaType::QString) return {};
    QString text = value.toString();
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    if (text.size() > kLongestValue) return {};
    return text.toStdWString();
}

bool WriteRegString(bool, const std::wstring& name, const std::wstring& text, int count) {
    std::wstring stored = text;
    if (count >= 0 && static_cast<size_t>(count) < stored.size()) stored.resize(count);
    const size_t nul = stored.find(L'\0');
    if (nul != std::wstring::npos) stored.resize(nul);
    Store settings;
    settings.setValue(Key(name), QString::fromStdWString(stored));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool IsWow64() {
    return false;
}

bool FileExists(std::string path) {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}
