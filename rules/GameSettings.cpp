#include "GameSettings.h"

#include "JsonGrammar.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

int64_t GameSettings::mEmptyPegRow = 0;
int64_t GameSettings::mEmptyPegColumn = 0;

namespace {
const QString kFileName = QStringLiteral("Orvane Peg") + QStringLiteral(" Preferences.json");
const QString kRowKey = QStringLiteral("EmptyPegRow");
const QString kColumnKey = QStringLiteral("EmptyPegColumn");

// The file holds two small numbers; anything much bigger is not ours, and is
// not read into memory whole.
constexpr qint64 kMaxFileSize = 64 * 1024;
// Enough for any real chain of links, and an end to a cycle.
constexpr int kMaxLinkHops = 40;

// toInteger() tells a failed conversion only through its fallback: a value
// that yields each of two different fallbacks did not convert.
std::optional<int64_t> IntegerMember(const QJsonObject& object, const QString& key) {
  const QJsonValue value = object.value(key);
  const qint64 number = value.toInteger(0);
  if (number == 0 && value.toInteger(1) == 1) {
    return std::nullopt;
  }
  return number;
}

std::optional<std::pair<int64_t, int64_t>> ParseSettings(QByteArrayView text) {
  // Editors on Windows may begin a UTF-8 file with a byte-order mark.
  if (text.startsWith("\xEF\xBB\xBF")) {
    text = text.sliced(3);
  }
  const QByteArrayView trimmed = text.trimmed();
  QJsonObject object;
  if (!trimmed.isEmpty()) {
    if (!JsonGrammar::IsWellFormed(trimmed)) {
      return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
      return std::nullopt;
    }
    object = document.object();
  }
  const std::optional<int64_t> row = IntegerMember(object, kRowKey);
  const std::optional<int64_t> column = IntegerMember(object, kColumnKey);
  if (!row || !column) {
    return std::nullopt;
  }
  return std::pair(*row, *column);
}

std::optional<std::pair<int64_t, int64_t>> ReadSettings() {
  // A folder, a pipe or a device in the file's place, even one swapped in
  // while the game starts, is as unreadable as a missing file and never holds
  // the start-up.
  const std::optional<QByteArray> text = RegularFile::Read(GameSettings::GetPreferencesFile(), kMaxFileSize);
  if (!text) {
    return std::nullopt;
  }
  return ParseSettings(*text);
}

// Written by hand because QJsonObject sorts its keys, and the row comes first.
QByteArray RenderSettings(int64_t row, int64_t column) {
  return "{\"" + kRowKey.toLatin1() + "\":" + QByteArray::number(static_cast<qint64>(row)) + ",\"" +
         kColumnKey.toLatin1() + "\":" + QByteArray::number(static_cast<qint64>(column)) + "}";
}

void WriteSettings(const QByteArray& text) {
  const QString path = GameSettings::GetPreferencesFile();
  const QFileInfo existing(path);
  // Only a regular file is ours to replace. A device, a pipe or a folder that
  // the player has put there (a link to /dev/null, say) is left as it is and
  // never opened, so a pipe cannot hold the game up either.
  if (existing.exists() && !existing.isFile()) {
    return;
  }
  // A fresh account has no configuration folder yet.
  QDir().mkpath(existing.absolutePath());
  // A temporary file renamed over the old one: a crash, a full disk or a kill
  // mid-save leaves the old settings whole.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    // The text reaches the disk only when the file is synced; commit() would
    // rename a temporary file whose write or sync failed over the old one.
    if (file.write(text) != text.size() || file.error() != QFileDevice::NoError ||
        !RegularFile::SyncToDisk(file)) {
      file.cancelWriting();
    }
    // Also ends a cancelled save, removing its temporary file.
    file.commit();
    return;
  }
  // In a folder the player may not write in, no temporary file can be made;
  // a file they may write is then rewritten in place rather than not at all,
  // padded with white space that the reader passes over, so that a failed or
  // cut-short save still leaves the old pair.
  RegularFile::Rewrite(path, text, ' ', kMaxFileSize);
}
}  // namespace

int64_t GameSettings::EmptyPegRow() {
  return mEmptyPegRow;
}

void GameSettings::SetEmptyPegRow(int64_t row) {
  mEmptyPegRow = row;
  SaveSettings();
}

int64_t GameSettings::EmptyPegColumn() {
  return mEmptyPegColumn;
}

void GameSettings::SetEmptyPegColumn(int64_t column) {
  mEmptyPegColumn = column;
  SaveSettings();
}

void GameSettings::SetEmptyPeg(int64_t row, int64_t column) {
  mEmptyPegRow = row;
  mEmptyPegColumn = column;
  SaveSettings();
}

void GameSettings::LoadSettings() {
  std::optional<std::pair<int64_t, int64_t>> stored;
  try {
    stored = ReadSettings();
  } catch (const std::exception&) {
    // No configuration folder: the apex, like any other unreadable file.
  }
  mEmptyPegRow = stored ? stored->first : 0;
  mEmptyPegColumn = stored ? stored->second : 0;
}

void GameSettings::SaveSettings() {
  try {
    WriteSettings(RenderSettings(mEmptyPegRow, mEmptyPegColumn));
  } catch (const std::exception&) {
    // The choice still holds for this run; the next start reads the old file.
  }
}

QString GameSettings::GetPreferencesFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) {
    throw std::runtime_error("no per-user configuration folder");
  }
  QFileInfo file(QDir(folder).filePath(kFileName));
  for (int hop = 0; hop < kMaxLinkHops && file.isSymLink(); ++hop) {
    file.setFile(file.symLinkTarget());
  }
  return file.filePath();
}
