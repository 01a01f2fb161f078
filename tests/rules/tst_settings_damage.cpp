// Thousands of damaged settings files, made from fixed seeds so that every
// failure can be made again. Each is loaded once; the result must be what an
// independent strict reading of the bytes allows (SettingsOracle), and the
// file and its folder must come out of the load untouched.
#include "GameSettings.h"
#include "SettingsOracle.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {
using Pair = SettingsOracle::Pair;
using Verdict = SettingsOracle::Verdict;
using Random = std::mt19937;

const QString kFileName = QStringLiteral("Orvane Peg Preferences.json");
// What the priming file holds, a pair that no damaged file here gives.
const Pair kPrimed{-77, -88};
const Pair kOddPair{3, 2};
constexpr timespec kLongAgo{981173106, 0};

struct Sample {
  QByteArray bytes;
  // Set for a generated clean file: the pair it was made with.
  std::optional<Pair> known;
};
using Samples = std::vector<Sample>;

int Pick(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(Random& random, int percent) {
  return Pick(random, 1, 100) <= percent;
}

template <typename T, std::size_t N>
const T& OneOf(Random& random, const T (&items)[N]) {
  return items[Pick(random, 0, static_cast<int>(N) - 1)];
}

QByteArray Number(int64_t value) {
  return QByteArray::number(static_cast<qint64>(value));
}

// The file exactly as the game writes it.
QByteArray Written(Pair pair) {
  return "{\"EmptyPegRow\":" + Number(pair.first) + ",\"EmptyPegColumn\":" + Number(pair.second) + "}";
}

int64_t RandomValue(Random& random) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kDoubleExact = int64_t(1) << 53;
  static const int64_t kEdges[] = {kMin, kMin + 1, kMax - 1, kMax, -kDoubleExact - 1, kDoubleExact + 1,
                                   std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1};
  switch (Pick(random, 0, 4)) {
    case 0:
      return Pick(random, 0, 4);
    case 1:
      return Pick(random, -1000, 1000);
    case 2:
      return std::uniform_int_distribution<int64_t>(kMin, kMax)(random);
    case 3:
      return OneOf(random, kEdges);
    default:
      return std::uniform_int_distribution<int64_t>(-(int64_t(1) << 40), int64_t(1) << 40)(random);
  }
}

Pair RandomPair(Random& random) {
  return {RandomValue(random), RandomValue(random)};
}

QByteArray Digits(Random& random, int low, int high) {
  QByteArray digits;
  for (int n = Pick(random, low, high); n > 0; --n) {
    digits += static_cast<char>('0' + Pick(random, 0, 9));
  }
  return digits;
}

// A JSON number of any form: long, fractional, with an exponent.
QByteArray RandomNumberText(Random& random) {
  QByteArray text = Chance(random, 30) ? "-" : "";
  text += Chance(random, 20) ? QByteArray("0") : static_cast<char>('1' + Pick(random, 0, 8)) + Digits(random, 0, 25);
  if (Chance(random, 40)) {
    text += "." + Digits(random, 1, 20);
  }
  if (Chance(random, 30)) {
    // Far inside a double's range: the files made from these are clean.
    text += OneOf(random, {"e", "E", "e+", "e-", "E-"}) + Digits(random, 1, 2);
  }
  return text;
}

QByteArray Space(Random& random) {
  QByteArray space;
  while (Chance(random, 30)) {
    space += OneOf(random, {' ', '\t', '\n', '\r'});
  }
  return space;
}

QByteArray RandomString(Random& random) {
  static const char* const kPieces[] = {"a", "Sound", " ", "\\\"", "\\\\", "\\/", "\\b\\f\\n\\r\\t", "\\u0041",
                                        "\\u00e9", "\\ud83d\\ude00", "\\ud800", "\\u0000", "\xc3\xa9", "\xe2\x82\xac",
                                        "\xf0\x9f\x98\x80", "{}[],:", "EmptyPegRow", "\xef\xbb\xbf"};
  QByteArray text = "\"";
  for (int n = Pick(random, 0, 3); n > 0; --n) {
    text += OneOf(random, kPieces);
  }
  return text + "\"";
}

// Member names that are not ours, however they decode.
QByteArray ForeignName(Random& random) {
  static const char* const kNames[] = {"",
                                       "x",
                                       "Sound",
                                       "emptyPegRow",
                                       "EMPTYPEGCOLUMN",
                                       "EmptyPegRow ",
                                       " EmptyPegColumn",
                                       "EmptyPegRows",
                                       "EmptyPeg",
                                       "EmptyPegRow\\u0000",
                                       "EmptyPegColumn\\n",
                                       "Empty\\u00e9PegRow",
                                       "EmptyPegRo\xc3\xa9",
                                       "Empty Peg Row",
                                       "EmptyPegCol",
                                       "\xef\xbb\xbf"
                                       "EmptyPegRow"};
  return "\"" + QByteArray(OneOf(random, kNames)) + "\"";
}

// One of our names, now and then with a letter written as a \u escape.
QByteArray OurName(Random& random, const QByteArray& name) {
  if (!Chance(random, 15)) {
    return "\"" + name + "\"";
  }
  const int at = Pick(random, 0, static_cast<int>(name.size()) - 1);
  QByteArray hex = QByteArray::number(static_cast<uchar>(name[at]), 16).rightJustified(4, '0');
  if (Chance(random, 50)) {
    hex = hex.toUpper();
  }
  return "\"" + name.left(at) + "\\u" + hex + name.mid(at + 1) + "\"";
}

QByteArray RandomJsonValue(Random& random, int depth);

QByteArray RandomContainer(Random& random, int depth, bool object) {
  QByteArray text = object ? "{" : "[";
  for (int n = Pick(random, 0, 3), i = 0; i < n; ++i) {
    text += Space(random);
    if (i > 0) {
      text += "," + Space(random);
    }
    if (object) {
      // Our names inside a nested object are not the settings.
      text += (Chance(random, 30) ? OurName(random, Chance(random, 50) ? "EmptyPegRow" : "EmptyPegColumn")
                                  : ForeignName(random)) +
              Space(random) + ":" + Space(random);
    }
    text += RandomJsonValue(random, depth + 1) + Space(random);
  }
  return text + (object ? "}" : "]");
}

QByteArray RandomJsonValue(Random& random, int depth) {
  switch (Pick(random, 0, depth > 2 ? 4 : 6)) {
    case 0:
      return Number(RandomValue(random));
    case 1:
      return RandomNumberText(random);
    case 2:
      return RandomString(random);
    case 3:
      return OneOf(random, {"true", "false", "null"});
    case 4:
      return Number(Pick(random, -5, 5));
    case 5:
      return RandomContainer(random, depth, false);
    default:
      return RandomContainer(random, depth, true);
  }
}

// A settings object in any valid form: either order, other members, white
// space, escaped names. With duplicates, one member is given again, not
// always as a number, and the file no longer has one pair.
Sample RandomFile(Random& random, int duplicates = 0) {
  const Pair pair = RandomPair(random);
  const auto member = [&random](const QByteArray& name, const QByteArray& value) {
    return OurName(random, name) + Space(random) + ":" + Space(random) + value;
  };
  std::vector<QByteArray> members{member("EmptyPegRow", Number(pair.first)),
                                  member("EmptyPegColumn", Number(pair.second))};
  if (Chance(random, 50)) {
    std::swap(members[0], members[1]);
  }
  const auto insert = [&](const QByteArray& text) {
    members.insert(members.begin() + Pick(random, 0, static_cast<int>(members.size())), text);
  };
  for (int n = Pick(random, 0, 3); n > 0; --n) {
    insert(ForeignName(random) + Space(random) + ":" + Space(random) + RandomJsonValue(random, 1));
  }
  for (int n = duplicates; n > 0; --n) {
    const QByteArray value = Chance(random, 70) ? Number(RandomValue(random)) : RandomJsonValue(random, 1);
    insert(member(Chance(random, 50) ? "EmptyPegRow" : "EmptyPegColumn", value));
  }
  QByteArray text = Space(random) + "{" + Space(random);
  for (std::size_t i = 0; i < members.size(); ++i) {
    text += (i > 0 ? Space(random) + "," + Space(random) : QByteArray()) + members[i];
  }
  text += Space(random) + "}" + Space(random);
  return {text, duplicates == 0 ? std::optional(pair) : std::nullopt};
}

QByteArray RandomBase(Random& random) {
  return Chance(random, 50) ? Written(RandomPair(random)) : RandomFile(random).bytes;
}

QByteArray Inserted(Random& random, QByteArray text, const QByteArray& piece) {
  return text.insert(Pick(random, 0, static_cast<int>(text.size())), piece);
}

Samples ValidFiles(unsigned seed) {
  Random random(seed);
  Samples samples;
  for (int n = 0; n < 300; ++n) {
    const Pair pair = RandomPair(random);
    samples.push_back({Written(pair), pair});
  }
  for (int n = 0; n < 1500; ++n) {
    samples.push_back(RandomFile(random));
  }
  return samples;
}

Samples Truncations(unsigned seed) {
  Random random(seed);
  Samples samples;
  for (int n = 0; n < 26; ++n) {
    const QByteArray base = n < 16 ? Written(RandomPair(random)) : RandomFile(random).bytes;
    for (qsizetype length = 0; length < base.size(); ++length) {
      samples.push_back({base.left(length), std::nullopt});
    }
  }
  return samples;
}

Samples BitFlips(unsigned seed) {
  Random random(seed);
  Samples samples;
  for (int n = 0; n < 2500; ++n) {
    QByteArray bytes = RandomBase(random);
    for (int flips = Pick(random, 1, 3); flips > 0; --flips) {
      bytes[Pick(random, 0, static_cast<int>(bytes.size()) - 1)] ^= static_cast<char>(1 << Pick(random, 0, 7));
    }
    samples.push_back({bytes, std::nullopt});
  }
  return samples;
}

// Bytes that matter to JSON, and a few that look as if they might.
constexpr char kJsonishBytes[] = "{}[]\":,.-+eE0123456789 \t\n\r\v\f\\/ubfnrtlsaxEPRC\x00\x7f\xc2\xa0\xff";
const QByteArray kJsonish(kJsonishBytes, sizeof kJsonishBytes - 1);

Samples Edits(unsigned seed) {
  Random random(seed);
  Samples samples;
  for (int n = 0; n < 2500; ++n) {
    QByteArray bytes = RandomBase(random);
    for (int edits = Pick(random, 1, 3); edits > 0; --edits) {
      const int at = Pick(random, 0, static_cast<int>(bytes.size()) - 1);
      const char c = kJsonish[Pick(random, 0, static_cast<int>(kJsonish.size()) - 1)];
      switch (Pick(random, 0, 2)) {
        case 0:
          bytes.insert(at, c);
          break;
        case 1:
          bytes[at] = c;
          break;
        default:
          bytes.remove(at, 1);
          break;
      }
    }
    samples.push_back({bytes, std::nullopt});
  }
  return samples;
}

Samples RandomBytes(unsigned seed) {
  Random random(seed);
  static const char* const kTokens[] = {"{", "}", "[", "]", ":", ",", "\"EmptyPegRow\"", "\"EmptyPegColumn\"",
                                        "\"x\"", "0", "4", "-1", "2.5", "1e3", "true", "null", " ", "\""};
  Samples samples;
  for (int n = 0; n < 1800; ++n) {
    QByteArray bytes;
    const int length = Pick(random, 0, 96);
    for (int i = 0; i < length; ++i) {
      switch (n % 3) {
        case 0:
          bytes += static_cast<char>(Pick(random, 0, 255));
          break;
        case 1:
          bytes += kJsonish[Pick(random, 0, static_cast<int>(kJsonish.size()) - 1)];
          break;
        default:
          bytes += OneOf(random, kTokens);
          break;
      }
    }
    samples.push_back({bytes, std::nullopt});
  }
  return samples;
}

// Values of every kind in place of the row, the column or both.
Samples OddValues(unsigned seed) {
  Random random(seed);
  static const char* const kValues[] = {
      "4.0", "-0", "-0.0", "4.5", "-4.5", "1e2", "1E+2", "4e-0", "0.4e1", "1.5e1", "4.", "0.", "-.5", ".5", "+4",
      "04", "-04", "0x4", "4e", "4e+", "-", "--4", "1e400", "-1e400", "1e-400", "9223372036854775807",
      "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "18446744073709551615",
      "18446744073709551616", "99999999999999999999999999999999", "9223372036854775807.0",
      "9.223372036854775807e18", "9007199254740993", "9007199254740993.0", "123456789e-9", "4.0000000000000001",
      "3.9999999999999999", "NaN", "Infinity", "-Infinity", "nan", "inf", "true", "false", "null", "TRUE", "Null",
      "\"4\"", "\"\"", "\"four\"", "[4]", "[]", "{}", "{\"EmptyPegRow\":4}", "[[[[4]]]]", "{\"a\":[1,{\"b\":null}]}",
      "'4'", "4 4", "4,", "(4)", "4\"", "\"4"};
  Samples samples;
  const auto place = [&](const QByteArray& value) {
    const Pair pair = RandomPair(random);
    samples.push_back({"{\"EmptyPegRow\":" + value + ",\"EmptyPegColumn\":" + Number(pair.second) + "}", {}});
    samples.push_back({"{\"EmptyPegColumn\":" + value + ",\"EmptyPegRow\":" + Number(pair.first) + "}", {}});
    samples.push_back({"{\"EmptyPegRow\":" + value + ",\"EmptyPegColumn\":" + value + "}", {}});
  };
  for (const char* value : kValues) {
    place(value);
  }
  place("1" + QByteArray(1000, '0'));
  place("0." + QByteArray(1000, '0') + "1");
  for (int n = 0; n < 200; ++n) {
    place(RandomNumberText(random));
  }
  return samples;
}

Samples Duplicates(unsigned seed) {
  Random random(seed);
  Samples samples;
  for (int n = 0; n < 500; ++n) {
    samples.push_back({RandomFile(random, Pick(random, 1, 2)).bytes, std::nullopt});
  }
  return samples;
}

QByteArray Utf16(const QByteArray& utf8, bool bigEndian) {
  QByteArray bytes;
  for (const QChar c : QString::fromUtf8(utf8)) {
    const char high = static_cast<char>(c.unicode() >> 8);
    const char low = static_cast<char>(c.unicode() & 0xFF);
    bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
  }
  return bytes;
}

Samples ByteOrderMarks(unsigned seed) {
  Random random(seed);
  const QByteArray bom = "\xEF\xBB\xBF";
  Samples samples;
  for (int n = 0; n < 30; ++n) {
    const QByteArray base = RandomBase(random);
    const QByteArray variants[] = {bom + base,
                                   bom + bom + base,
                                   " " + bom + base,
                                   bom + " \n" + base,
                                   base + bom,
                                   Inserted(random, base, bom),
                                   bom,
                                   "\xFE\xFF" + base,
                                   "\xFF\xFE" + base,
                                   "\xFF\xFE" + Utf16(base, false),
                                   "\xFE\xFF" + Utf16(base, true),
                                   Utf16(base, false),
                                   QByteArray("\xFF\xFE\x00\x00", 4) + Utf16(base, false)};
    for (const QByteArray& bytes : variants) {
      samples.push_back({bytes, std::nullopt});
    }
  }
  return samples;
}

Samples NulBytes(unsigned seed) {
  Random random(seed);
  const QByteArray nul(1, '\0');
  Samples samples;
  for (int n = 0; n < 100; ++n) {
    const QByteArray base = RandomBase(random);
    QByteArray replaced = base;
    replaced[Pick(random, 0, static_cast<int>(base.size()) - 1)] = '\0';
    for (const QByteArray& bytes : {Inserted(random, base, nul), replaced, base + nul, nul + base}) {
      samples.push_back({bytes, std::nullopt});
    }
  }
  samples.push_back({QByteArray(64, '\0'), std::nullopt});
  return samples;
}

Samples WhiteSpace(unsigned seed) {
  Random random(seed);
  static const char* const kPieces[] = {" ",        "\t",           "\n",           "\r",   "\r\n", "\v",
                                        "\f",       "\xc2\xa0",     "\xe2\x80\xa8", "\xe3\x80\x80", "\x1c", "\x85",
                                        "\f\v\f\v", "  \t \n \r\n "};
  Samples samples;
  for (int n = 0; n < 500; ++n) {
    QByteArray bytes = RandomBase(random);
    for (int pieces = Pick(random, 1, 4); pieces > 0; --pieces) {
      const QByteArray piece = OneOf(random, kPieces);
      switch (Pick(random, 0, 2)) {
        case 0:
          bytes.prepend(piece);
          break;
        case 1:
          bytes.append(piece);
          break;
        default:
          bytes = Inserted(random, bytes, piece);
          break;
      }
    }
    samples.push_back({bytes, std::nullopt});
  }
  return samples;
}

Samples DeepNesting(unsigned) {
  const QByteArray members = "\"EmptyPegRow\":3,\"EmptyPegColumn\":1";
  Samples samples;
  for (const int depth : {1, 10, 62, 63, 64, 100, 1000, 1023, 1024, 1025, 5000, 20000, 30000}) {
    const QByteArray open(depth, '[');
    const QByteArray close(depth, ']');
    QByteArray objects;
    for (int i = 0; i < depth; ++i) {
      objects += "{\"y\":";
    }
    const QByteArray variants[] = {
        "{\"x\":" + open + close + "," + members + "}",
        "{" + members + ",\"x\":" + objects + "1" + QByteArray(depth, '}') + "}",
        "{\"x\":" + open + "," + members + "}",
        "{" + members + ",\"x\":" + objects + "1}",
        open + "{" + members + "}" + close,
        open,
    };
    for (const QByteArray& bytes : variants) {
      samples.push_back({bytes, std::nullopt});
    }
  }
  return samples;
}

QString Escaped(const QByteArray& bytes) {
  constexpr qsizetype kShown = 160;
  QString text;
  for (const char c : bytes.left(kShown)) {
    const auto u = static_cast<uchar>(c);
    text += u >= 0x20 && u < 0x7F && c != '\\' ? QString(QChar(u)) : QString::asprintf("\\x%02x", u);
  }
  if (bytes.size() > kShown) {
    text += QStringLiteral("... (%1 bytes)").arg(bytes.size());
  }
  return text;
}

// What a rewrite, a replacement, a change of mode or a new entry in a folder
// would change. Access times are left out: a read may move them.
struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;
  nlink_t links = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileState& other) const {
    return device == other.device && inode == other.inode && mode == other.mode && links == other.links &&
           size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
  }
};

std::optional<FileState> StateOf(const QString& path) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
    return std::nullopt;
  }
  return FileState{status.st_dev, status.st_ino,  status.st_mode, status.st_nlink,
                   status.st_size, status.st_mtim, status.st_ctim};
}

// Sets the modification time far back, so that any rewrite shows, even one
// within the same tick of the file system's clock.
bool Backdate(const QString& path) {
  const timespec times[2] = {kLongAgo, kLongAgo};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Overwrites in place and cuts to size: emptying a file first would make the
// file system flush it on close, thousands of times over.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size() && file.resize(bytes.size());
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every entry under root, links not followed, with the bytes of each regular
// file and the target of each link.
std::map<QString, std::pair<FileState, QByteArray>> TreeState(const QString& root) {
  std::map<QString, std::pair<FileState, QByteArray>> tree;
  QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QString path = entries.next();
    const FileState state = StateOf(path).value_or(FileState{});
    QByteArray content;
    if (S_ISREG(state.mode)) {
      content = ReadFile(path);
    } else if (S_ISLNK(state.mode)) {
      content = QFile::encodeName(QFile::symLinkTarget(path));
    }
    tree[path] = {state, content};
  }
  return tree;
}

// Root reads every file through CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH. For
// one call this thread drops both from its effective set, as if an ordinary
// user ran it, and raises them again after. False when they cannot be
// dropped or raised.
template <typename Call>
bool WithoutReadOverride(Call call) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> saved{};
  if (::syscall(SYS_capget, &header, saved.data()) != 0) {
    return false;
  }
  auto lowered = saved;
  lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  if (::syscall(SYS_capset, &header, lowered.data()) != 0) {
    return false;
  }
  call();
  return ::syscall(SYS_capset, &header, saved.data()) == 0;
}
}  // namespace

Q_DECLARE_METATYPE(Samples)

class tst_SettingsDamage : public QObject {
  Q_OBJECT

private slots:
  void init();
  void namedDamage_data();
  void namedDamage();
  void damagedFiles_data();
  void damagedFiles();
  void oddFiles_data();
  void oddFiles();

private:
  QString configFolder() const { return mTemp->filePath(QStringLiteral("config")); }
  QString primeFolder() const { return mTemp->filePath(QStringLiteral("prime")); }
  QString settingsFile() const { return configFolder() + '/' + kFileName; }
  // Loads a different, valid file first, so that a load which leaves the
  // previous values in place shows; nullopt when that first load fails.
  std::optional<Pair> loadAfterPriming();
  // Writes one file, loads it, and says what went wrong, if anything.
  QString checkLoad(const Sample& sample, Verdict& verdict);
  void makeOddFile(const QString& kind);

  std::optional<QTemporaryDir> mTemp;
};

void tst_SettingsDamage::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  QVERIFY(QDir().mkpath(configFolder()));
  QVERIFY(QDir().mkpath(primeFolder()));
  QVERIFY(WriteFile(primeFolder() + '/' + kFileName, Written(kPrimed)));
}

std::optional<Pair> tst_SettingsDamage::loadAfterPriming() {
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(primeFolder()));
  GameSettings::LoadSettings();
  const Pair primed{GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()};
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
  if (primed != kPrimed) {
    return std::nullopt;
  }
  GameSettings::LoadSettings();
  return Pair{GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()};
}

QString tst_SettingsDamage::checkLoad(const Sample& sample, Verdict& verdict) {
  const SettingsOracle oracle = SettingsOracle::Judge(sample.bytes);
  verdict = oracle.verdict();
  if (sample.known && !(verdict == Verdict::Stored && oracle.stored() == *sample.known)) {
    return QStringLiteral("the generator made (%1, %2), the oracle reads %3")
        .arg(sample.known->first)
        .arg(sample.known->second)
        .arg(oracle.Describe());
  }
  if (!WriteFile(settingsFile(), sample.bytes) || !Backdate(settingsFile()) || !Backdate(configFolder())) {
    return QStringLiteral("the test cannot write the file");
  }
  const std::optional<FileState> file = StateOf(settingsFile());
  const std::optional<FileState> folder = StateOf(configFolder());

  const std::optional<Pair> loaded = loadAfterPriming();
  if (!loaded) {
    return QStringLiteral("the priming file did not load");
  }
  if (!oracle.Accepts(*loaded)) {
    return QStringLiteral("loaded (%1, %2), but the file reads as %3")
        .arg(loaded->first)
        .arg(loaded->second)
        .arg(oracle.Describe());
  }
  if (StateOf(settingsFile()) != file || ReadFile(settingsFile()) != sample.bytes) {
    return QStringLiteral("loading changed the file");
  }
  if (StateOf(configFolder()) != folder) {
    return QStringLiteral("loading changed the configuration folder");
  }
  return {};
}

// Damage that the fuzzing below reaches only by luck, and the oracle's
// reading of each, which these rows also hold in place.
void tst_SettingsDamage::namedDamage_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("verdict");

  QTest::newRow("as written") << QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":1})") << "stored";
  QTest::newRow("escaped name") << QByteArray(R"({"EmptyPeg\u0052ow":4,"EmptyPegColumn":1})") << "stored";
  QTest::newRow("lone surrogate elsewhere")
      << QByteArray(R"({"x":"\udc00","EmptyPegRow":4,"EmptyPegColumn":1})") << "stored";
  QTest::newRow("nested members ignored")
      << QByteArray(R"({"x":{"EmptyPegRow":2},"EmptyPegRow":4,"EmptyPegColumn":1})") << "stored";
  QTest::newRow("unknown escape in a name") << QByteArray(R"({"EmptyPeg\Row":4,"EmptyPegColumn":1})") << "apex";
  QTest::newRow("point without digits") << QByteArray(R"({"EmptyPegRow":4.,"EmptyPegColumn":1})") << "apex";
  QTest::newRow("fraction without integer part")
      << QByteArray(R"({"EmptyPegRow":.0e1,"EmptyPegColumn":1})") << "apex";
  QTest::newRow("exponent after bare point") << QByteArray(R"({"EmptyPegRow":1.e1,"EmptyPegColumn":1})") << "apex";
  QTest::newRow("leading zero") << QByteArray(R"({"EmptyPegRow":04,"EmptyPegColumn":1})") << "apex";
  QTest::newRow("plus sign") << QByteArray(R"({"EmptyPegRow":+4,"EmptyPegColumn":1})") << "apex";
  QTest::newRow("control character in a string")
      << QByteArray("{\"x\":\"\t\",\"EmptyPegRow\":4,\"EmptyPegColumn\":1}") << "apex";
  QTest::newRow("invalid UTF-8 in a string")
      << QByteArray("{\"x\":\"\xc0\x80\",\"EmptyPegRow\":4,\"EmptyPegColumn\":1}") << "apex";
  QTest::newRow("trailing comma") << QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":1,})") << "apex";
  QTest::newRow("string value") << QByteArray(R"({"EmptyPegRow":"4","EmptyPegColumn":1})") << "apex";
  QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"EmptyPegRow\":4,\"EmptyPegColumn\":1}") << "either";
  QTest::newRow("byte-order mark after space")
      << QByteArray(" \xEF\xBB\xBF{\"EmptyPegRow\":4,\"EmptyPegColumn\":1}") << "apex";
  QTest::newRow("form feed around") << QByteArray("\f{\"EmptyPegRow\":4,\"EmptyPegColumn\":1}\v") << "either";
  QTest::newRow("member twice") << QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":1,"EmptyPegRow":2})")
                                << "either";
  QTest::newRow("integral fraction") << QByteArray(R"({"EmptyPegRow":4.0,"EmptyPegColumn":1e0})") << "either";
  QTest::newRow("beyond a double elsewhere")
      << QByteArray(R"({"x":1e400,"EmptyPegRow":4,"EmptyPegColumn":1})") << "either";
  QTest::newRow("beyond 64 bits, negative")
      << QByteArray(R"({"EmptyPegRow":-9223372036854775809,"EmptyPegColumn":1})") << "either";
}

void tst_SettingsDamage::namedDamage() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, verdict);

  QCOMPARE(SettingsOracle::VerdictName(SettingsOracle::Judge(bytes).verdict()), verdict);
  Verdict judged{};
  const QString failure = checkLoad({bytes, std::nullopt}, judged);
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_SettingsDamage::damagedFiles_data() {
  QTest::addColumn<Samples>("samples");
  // Verdicts that must turn up among the samples, so that a generator that
  // has lost its edge shows.
  QTest::addColumn<QStringList>("mustSee");

  QTest::newRow("valid files") << ValidFiles(1) << QStringList{"stored"};
  QTest::newRow("truncations") << Truncations(2) << QStringList{"apex"};
  QTest::newRow("bit flips") << BitFlips(3) << QStringList{"stored", "apex", "either"};
  QTest::newRow("edits") << Edits(4) << QStringList{"stored", "apex", "either"};
  QTest::newRow("random bytes") << RandomBytes(5) << QStringList{"apex"};
  QTest::newRow("odd values") << OddValues(6) << QStringList{"stored", "apex", "either"};
  QTest::newRow("duplicate members") << Duplicates(7) << QStringList{"either"};
  QTest::newRow("byte-order marks") << ByteOrderMarks(8) << QStringList{"apex", "either"};
  QTest::newRow("NUL bytes") << NulBytes(9) << QStringList{"apex"};
  QTest::newRow("white space") << WhiteSpace(10) << QStringList{"stored", "apex", "either"};
  QTest::newRow("deep nesting") << DeepNesting(11) << QStringList{"stored", "apex", "either"};
}

void tst_SettingsDamage::damagedFiles() {
  QFETCH(Samples, samples);
  QFETCH(QStringList, mustSee);

  std::map<QString, int> seen;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    Verdict verdict{};
    const QString failure = checkLoad(samples[i], verdict);
    QVERIFY2(failure.isEmpty(),
             qPrintable(QStringLiteral("sample %1: %2\n   file: %3").arg(i).arg(failure, Escaped(samples[i].bytes))));
    ++seen[SettingsOracle::VerdictName(verdict)];
  }
  for (const QString& verdict : mustSee) {
    QVERIFY2(seen[verdict] > 0, qPrintable(QStringLiteral("no sample was judged %1").arg(verdict)));
  }
}

void tst_SettingsDamage::oddFiles_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("verdict");

  QTest::newRow("10 MB of NUL bytes, sparse") << "sparse" << "apex";
  QTest::newRow("settings, then NUL bytes to 10 MB") << "settings then sparse" << "apex";
  QTest::newRow("settings, then 10 MB of spaces") << "settings then spaces" << "either";
  QTest::newRow("folder") << "folder" << "apex";
  QTest::newRow("dangling link") << "dangling link" << "apex";
  QTest::newRow("link to itself") << "self link" << "apex";
  QTest::newRow("loop of two links") << "link loop" << "apex";
  QTest::newRow("chain of 10 links") << "chain 10" << "stored";
  // More links than the file system follows at once.
  QTest::newRow("chain of 60 links") << "chain 60" << "either";
  QTest::newRow("link to a folder") << "folder link" << "apex";
  QTest::newRow("named pipe") << "pipe" << "apex";
  QTest::newRow("socket") << "socket" << "apex";
  QTest::newRow("link to /dev/null") << "/dev/null" << "apex";
  // An endless file: a reader that reads to the end never returns.
  QTest::newRow("link to /dev/zero") << "/dev/zero" << "apex";
  QTest::newRow("link to /dev/urandom") << "/dev/urandom" << "apex";
  // A regular file whose every read fails with an I/O error.
  QTest::newRow("link to /proc/self/mem") << "/proc/self/mem" << "apex";
  QTest::newRow("no read permission") << "unreadable" << "apex";
  QTest::newRow("folder without search permission") << "unsearchable" << "apex";
  QTest::newRow("configuration folder is a file") << "folder is a file" << "apex";
}

void tst_SettingsDamage::makeOddFile(const QString& kind) {
  const QString file = settingsFile();
  const QByteArray settings = Written(kOddPair);
  const auto link = [](const QString& target, const QString& name) { QVERIFY(QFile::link(target, name)); };
  if (kind == QLatin1String("sparse") || kind == QLatin1String("settings then sparse")) {
    QFile sparse(file);
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    QVERIFY(sparse.write(kind == QLatin1String("sparse") ? QByteArray() : settings) >= 0);
    QVERIFY(sparse.resize(10 * 1024 * 1024));
  } else if (kind == QLatin1String("settings then spaces")) {
    QVERIFY(WriteFile(file, settings + QByteArray(10 * 1024 * 1024, ' ')));
  } else if (kind == QLatin1String("folder")) {
    QVERIFY(QDir().mkdir(file));
  } else if (kind == QLatin1String("dangling link")) {
    link(mTemp->filePath(QStringLiteral("nowhere/settings.json")), file);
  } else if (kind == QLatin1String("self link")) {
    link(file, file);
  } else if (kind == QLatin1String("link loop")) {
    link(file, mTemp->filePath(QStringLiteral("other.json")));
    link(mTemp->filePath(QStringLiteral("other.json")), file);
  } else if (kind.startsWith(QLatin1String("chain "))) {
    const int length = kind.mid(6).toInt();
    QString target = mTemp->filePath(QStringLiteral("end.json"));
    QVERIFY(WriteFile(target, settings));
    for (int i = 1; i < length; ++i) {
      const QString name = mTemp->filePath(QStringLiteral("link%1.json").arg(i));
      link(target, name);
      target = name;
    }
    link(target, file);
  } else if (kind == QLatin1String("folder link")) {
    link(primeFolder(), file);
  } else if (kind == QLatin1String("pipe")) {
    QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
  } else if (kind == QLatin1String("socket")) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(file);
    QVERIFY(static_cast<std::size_t>(path.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socket >= 0);
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    QVERIFY(bound);
  } else if (kind.startsWith('/')) {
    link(kind, file);
  } else if (kind == QLatin1String("unreadable")) {
    QVERIFY(WriteFile(file, settings));
    QVERIFY(QFile::setPermissions(file, {}));
  } else if (kind == QLatin1String("unsearchable")) {
    QVERIFY(WriteFile(file, settings));
    QVERIFY(QFile::setPermissions(configFolder(), {}));
  } else if (kind == QLatin1String("folder is a file")) {
    QVERIFY(QDir(configFolder()).removeRecursively());
    QVERIFY(WriteFile(configFolder(), settings));
  } else {
    QFAIL(qPrintable(QStringLiteral("no such kind: ") + kind));
  }
}

void tst_SettingsDamage::oddFiles() {
  QFETCH(QString, kind);
  QFETCH(QString, verdict);

  makeOddFile(kind);
  if (QTest::currentTestFailed()) {
    return;
  }
  const auto before = TreeState(mTemp->path());

  std::optional<Pair> loaded;
  if (kind == QLatin1String("unreadable") || kind == QLatin1String("unsearchable")) {
    bool readable = true;
    QVERIFY(WithoutReadOverride([&] {
      readable = QFile(settingsFile()).open(QIODevice::ReadOnly);
      loaded = loadAfterPriming();
    }));
    if (readable) {
      QSKIP("The file stays readable to this process even without the capabilities that override file modes.");
    }
  } else {
    loaded = loadAfterPriming();
  }

  QVERIFY2(loaded, "the priming file did not load");
  const Pair apex{0, 0};
  if (verdict == QLatin1String("stored")) {
    QCOMPARE(*loaded, kOddPair);
  } else if (verdict == QLatin1String("apex")) {
    QCOMPARE(*loaded, apex);
  } else {
    QVERIFY2(*loaded == apex || *loaded == kOddPair,
             qPrintable(QStringLiteral("loaded (%1, %2)").arg(loaded->first).arg(loaded->second)));
  }
  QVERIFY2(TreeState(mTemp->path()) == before, "loading changed something in the configuration folder");
}

QTEST_GUILESS_MAIN(tst_SettingsDamage)
#include "tst_settings_damage.moc"
