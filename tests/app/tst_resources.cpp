#include <QFile>
#include <QHash>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

// Reads the compiled Windows resources (a .res file made by windres from the
// game's resource script) and checks what Windows will show for the program.

namespace {
quint16 Word(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 DoubleWord(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qsizetype Aligned(qsizetype at) { return (at + 3) & ~qsizetype(3); }

// A zero-terminated UTF-16 string; `at` moves past its terminator.
QString Utf16(const QByteArray& bytes, qsizetype& at, qsizetype end) {
  QString text;
  while (at + 1 < end && Word(bytes, at) != 0) {
    text.append(QChar(Word(bytes, at)));
    at += 2;
  }
  at += 2;
  return text;
}

// A resource type or name: "#number" for a numbered one, else its text.
QString Identifier(const QByteArray& bytes, qsizetype& at) {
  if (Word(bytes, at) == 0xFFFF) {
    const quint16 number = Word(bytes, at + 2);
    at += 4;
    return QStringLiteral("#%1").arg(number);
  }
  return Utf16(bytes, at, bytes.size());
}

struct Resource {
  QString type;
  QString name;
  QByteArray data;
};

QList<Resource> ReadResources(const QByteArray& bytes) {
  QList<Resource> resources;
  qsizetype at = 0;
  while (at + 8 <= bytes.size()) {
    const quint32 dataSize = DoubleWord(bytes, at);
    const quint32 headerSize = DoubleWord(bytes, at + 4);
    qsizetype field = at + 8;
    Resource resource;
    resource.type = Identifier(bytes, field);
    resource.name = Identifier(bytes, field);
    resource.data = bytes.mid(at + headerSize, dataSize);
    if (dataSize > 0) {
      resources.append(resource);
    }
    at = Aligned(at + headerSize + dataSize);
  }
  return resources;
}

QByteArray Find(const QList<Resource>& resources, const QString& type, const QString& name) {
  for (const Resource& resource : resources) {
    if (resource.type == type && resource.name == name) {
      return resource.data;
    }
  }
  return {};
}

// One node of the version resource's tree: key, value and children.
struct VersionNode {
  QString key;
  QByteArray value;
  QString text;  // the value read as text, for text nodes
  QList<VersionNode> children;

  const VersionNode* Child(const QString& childKey) const {
    for (const VersionNode& child : children) {
      if (child.key == childKey) {
        return &child;
      }
    }
    return nullptr;
  }
};

VersionNode ReadVersionNode(const QByteArray& bytes, qsizetype at, qsizetype& length) {
  length = Word(bytes, at);
  const quint16 valueLength = Word(bytes, at + 2);
  const bool isText = Word(bytes, at + 4) == 1;
  const qsizetype end = at + length;
  VersionNode node;
  qsizetype field = at + 6;
  node.key = Utf16(bytes, field, end);
  field = Aligned(field);
  const qsizetype valueBytes = isText ? valueLength * 2 : valueLength;
  node.value = bytes.mid(field, valueBytes);
  if (isText && valueBytes > 0) {
    qsizetype textAt = field;
    node.text = Utf16(bytes, textAt, field + valueBytes);
  }
  field = Aligned(field + valueBytes);
  while (field + 6 <= end) {
    qsizetype childLength = 0;
    node.children.append(ReadVersionNode(bytes, field, childLength));
    if (childLength == 0) {
      break;
    }
    field = Aligned(field + childLength);
  }
  return node;
}

// Element paths ("assembly/trustInfo/...") with their attributes and text.
struct XmlElement {
  QXmlStreamAttributes attributes;
  QString text;
};

QMultiHash<QString, XmlElement> ReadXml(const QByteArray& xml, QString& error) {
  QMultiHash<QString, XmlElement> elements;
  QXmlStreamReader reader(xml);
  QStringList path;
  QList<XmlElement> open;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      path.append(reader.name().toString());
      open.append({reader.attributes(), {}});
    } else if (reader.isCharacters() && !open.isEmpty()) {
      open.last().text += reader.text().toString().trimmed();
    } else if (reader.isEndElement()) {
      elements.insert(path.join(u'/'), open.takeLast());
      path.removeLast();
    }
  }
  if (reader.hasError()) {
    error = reader.errorString();
  }
  return elements;
}
}  // namespace

class tst_Resources : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();

  void fixedVersion();
  void versionStrings_data();
  void versionStrings();
  void translation();
  void iconGroup();
  void manifest_data();
  void manifest();

private:
  QList<Resource> mResources;
  VersionNode mVersion;
  QMultiHash<QString, XmlElement> mManifest;
};

void tst_Resources::initTestCase() {
  QFile compiled(QStringLiteral(ORVANE_COMPILED_RESOURCES));
  QVERIFY2(compiled.open(QIODevice::ReadOnly), qPrintable(compiled.fileName()));
  mResources = ReadResources(compiled.readAll());

  const QByteArray version = Find(mResources, QStringLiteral("#16"), QStringLiteral("#1"));
  QVERIFY(!version.isEmpty());
  qsizetype length = 0;
  mVersion = ReadVersionNode(version, 0, length);
  QCOMPARE(mVersion.key, QStringLiteral("VS_VERSION_INFO"));

  const QByteArray manifest = Find(mResources, QStringLiteral("#24"), QStringLiteral("#1"));
  QVERIFY(!manifest.isEmpty());
  QString error;
  mManifest = ReadXml(manifest, error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_Resources::fixedVersion() {
  const QByteArray& fixed = mVersion.value;
  QCOMPARE(fixed.size(), 52);
  QCOMPARE(DoubleWord(fixed, 0), 0xFEEF04BDu);
  QCOMPARE(DoubleWord(fixed, 8), 0x00020000u);   // file version 2.0
  QCOMPARE(DoubleWord(fixed, 12), 0x00000000u);  // .0.0
  QCOMPARE(DoubleWord(fixed, 16), 0x00020000u);  // product version 2.0
  QCOMPARE(DoubleWord(fixed, 20), 0x00000000u);  // .0.0
  QCOMPARE(DoubleWord(fixed, 32), 0x00000004u);  // 32-bit Windows
  QCOMPARE(DoubleWord(fixed, 36), 0x00000001u);  // an application
}

void tst_Resources::versionStrings_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  QTest::newRow("CompanyName") << "CompanyName" << "Orvane Software";
  QTest::newRow("FileVersion") << "FileVersion" << "2.0.0.0";
  QTest::newRow("FileDescription") << "FileDescription" << "";
  QTest::newRow("ProductVersion") << "ProductVersion" << "2.0.0.0";
  QTest::newRow("ProductName") << "ProductName" << "Orvane Peg";
  QTest::newRow("OriginalFilename") << "OriginalFilename" << "Orvane Peg";
  QTest::newRow("InternalName") << "InternalName" << "Orvane Peg";
  QTest::newRow("LongVersion") << "LongVersion" << "Orvane Software";
  QTest::newRow("PackageInfo") << "PackageInfo" << "";
  QTest::newRow("Release") << "Release" << "Development";
}

void tst_Resources::versionStrings() {
  QFETCH(QString, key);
  QFETCH(QString, value);
  const VersionNode* strings = mVersion.Child(QStringLiteral("StringFileInfo"));
  QVERIFY(strings);
  QCOMPARE(strings->children.size(), 1);
  const VersionNode& table = strings->children.constFirst();
  QCOMPARE(table.key.toUpper(), QStringLiteral("040904B0"));
  QCOMPARE(table.children.size(), 10);
  const VersionNode* entry = table.Child(key);
  QVERIFY(entry);
  QCOMPARE(entry->text, value);
}

void tst_Resources::translation() {
  const VersionNode* variables = mVersion.Child(QStringLiteral("VarFileInfo"));
  QVERIFY(variables);
  const VersionNode* translation = variables->Child(QStringLiteral("Translation"));
  QVERIFY(translation);
  QCOMPARE(translation->value.size(), 4);
  QCOMPARE(Word(translation->value, 0), quint16(0x0409));  // US English
  QCOMPARE(Word(translation->value, 2), quint16(0x04B0));  // Unicode
}

void tst_Resources::iconGroup() {
  const QByteArray group = Find(mResources, QStringLiteral("#14"), QStringLiteral("#102"));
  QVERIFY(!group.isEmpty());
  QCOMPARE(Word(group, 2), quint16(1));  // icons, not cursors
  const quint16 count = Word(group, 4);
  QCOMPARE(count, quint16(7));
  QList<int> sizes;
  QList<int> depths;
  for (int entry = 0; entry < count; ++entry) {
    const qsizetype at = 6 + entry * 14;
    const int width = quint8(group.at(at));
    sizes.append(width == 0 ? 256 : width);
    depths.append(Word(group, at + 6));
    // Every image of the group is there as an icon resource of its own.
    const QString image = QStringLiteral("#%1").arg(Word(group, at + 12));
    QVERIFY2(!Find(mResources, QStringLiteral("#3"), image).isEmpty(), qPrintable(image));
  }
  QCOMPARE(sizes, (QList<int>{48, 32, 16, 256, 48, 32, 16}));
  QCOMPARE(depths, (QList<int>{8, 8, 8, 32, 32, 32, 32}));
}

void tst_Resources::manifest_data() {
  QTest::addColumn<QString>("element");
  QTest::addColumn<QString>("attribute");  // empty: the element's text
  QTest::addColumn<QString>("value");
  const QString identity = QStringLiteral("assembly/assemblyIdentity");
  QTest::newRow("version") << identity << "version" << "2.0.0.0";
  QTest::newRow("name") << identity << "name" << "Orvane Peg";
  QTest::newRow("type") << identity << "type" << "win32";
  QTest::newRow("architecture") << identity << "processorArchitecture" << "*";
  QTest::newRow("Windows 10") << "assembly/compatibility/application/supportedOS" << "Id"
                              << "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";
  const QString level = QStringLiteral("assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");
  QTest::newRow("level") << level << "level" << "asInvoker";
  QTest::newRow("uiAccess") << level << "uiAccess" << "false";
  const QString controls = QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
  QTest::newRow("controls name") << controls << "name" << "Microsoft.Windows.Common-Controls";
  QTest::newRow("controls version") << controls << "version" << "6.0.0.0";
  QTest::newRow("controls type") << controls << "type" << "win32";
  QTest::newRow("controls architecture") << controls << "processorArchitecture" << "*";
  QTest::newRow("controls key") << controls << "publicKeyToken" << "6595b64144ccf1df";
  QTest::newRow("controls language") << controls << "language" << "*";
  const QString settings = QStringLiteral("assembly/application/windowsSettings/");
  QTest::newRow("dpiAware") << settings + "dpiAware" << "" << "True/pm";
  QTest::newRow("dpiAwareness") << settings + "dpiAwareness" << "" << "permonitorv2,permonitor";
  QTest::newRow("longPathAware") << settings + "longPathAware" << "" << "true";
}

void tst_Resources::manifest() {
  QFETCH(QString, element);
  QFETCH(QString, attribute);
  QFETCH(QString, value);
  const QList<XmlElement> found = mManifest.values(element);
  QCOMPARE(found.size(), 1);
  const XmlElement& xml = found.constFirst();
  QCOMPARE(attribute.isEmpty() ? xml.text : xml.attributes.value(attribute).toString(), value);
}

QTEST_GUILESS_MAIN(tst_Resources)
#include "tst_resources.moc"
