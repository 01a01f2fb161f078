// Memory runs out while pictures are decoded ahead: in a decoding helper, or
// while Start() sets a decoding up. Neither may end the game; the picture is
// then read where it is asked for. This test takes the place of operator new
// for the whole program, Qt and the C++ library included, and fails the
// allocations that a case names. Each case runs in a forked child with an
// application of its own, so that an abort fails the case instead of the test.
#include "PictureFolder.h"
#include "PicturePreloader.h"
#include "ReportFromChild.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
// Set in a child. The main thread is the one that made the application.
pthread_t gMainThread{};
// Every allocation off the main thread, that is by the decoding helpers, fails.
std::atomic<bool> gFailHelpers{false};
// The main thread's allocations are counted while this is set, and the one
// whose count is gFailMainAt fails (none for 0).
bool gCountMain = false;
int gMainAllocations = 0;
int gFailMainAt = 0;
std::atomic<int> gFailures{0};

bool MustFail() {
  if (!pthread_equal(pthread_self(), gMainThread)) {
    return gFailHelpers.load();
  }
  return gCountMain && ++gMainAllocations == gFailMainAt;
}

void* Allocate(std::size_t size) {
  if (MustFail()) {
    gFailures.fetch_add(1);
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
}  // namespace

// Every form that a plain `new` and its `delete` can take, so that the
// sanitizers see memory given by malloc handed back to free. The aligned forms
// stay with the run-time library (the C++ library's or the sanitizer's), which
// pairs them itself.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {
const QStringList kNames{QStringLiteral("Board.png"), QStringLiteral("Peg.png")};
const std::array<QSize, 2> kSizes{QSize(12, 9), QSize(5, 3)};

// What a child saw: how many allocations Start() made on the main thread, how
// many allocations failed, and the size of each picture opened afterwards.
struct Report {
  int startAllocations = 0;
  int failures = 0;
  std::array<QSize, 2> opened;
};

// The child's part: the pictures are decoded ahead, with the allocations
// named failing, and then opened as the game's window does.
Report PreloadAndOpen(bool failHelpers, int failMainAt) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char program[] = "decodingfailures";
  char* argv[] = {program, nullptr};
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  gMainThread = pthread_self();
  gFailHelpers.store(failHelpers);
  gFailMainAt = failMainAt;
  gCountMain = true;
  PicturePreloader::Start(kNames);
  gCountMain = false;
  Report report;
  report.startAllocations = gMainAllocations;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    report.opened[i] = PictureFolder::OpenPicture({kNames[i]}).size();
  }
  gFailHelpers.store(false);
  // Every helper left is waited for here.
  application.reset();
  report.failures = gFailures.load();
  return report;
}
}  // namespace

class tst_DecodingFailures : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void pictureOpensAfterAFailedAllocation_data();
  void pictureOpensAfterAFailedAllocation();
  void cleanupTestCase();

private:
  QTemporaryDir mFolder;
};

void tst_DecodingFailures::initTestCase() {
  QVERIFY(mFolder.isValid());
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    QImage picture(kSizes[i], QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(QDir(mFolder.path()).filePath(kNames[i])));
  }
  PictureFolder::SetPath(mFolder.path());
}

void tst_DecodingFailures::cleanupTestCase() { PictureFolder::SetPath(QString()); }

// One row for each allocation that Start() makes on the main thread, counted
// in a child where nothing fails.
void tst_DecodingFailures::pictureOpensAfterAFailedAllocation_data() {
  QTest::addColumn<bool>("failHelpers");
  QTest::addColumn<int>("failMainAt");
  QString failure;
  const std::optional<Report> counted = ReportFromChild<Report>([] { return PreloadAndOpen(false, 0); }, failure);
  QVERIFY2(counted, qPrintable(failure));
  QVERIFY(counted->startAllocations > 0);

  QTest::newRow("nothing fails") << false << 0;
  QTest::newRow("the helpers get no memory") << true << 0;
  for (int k = 1; k <= counted->startAllocations; ++k) {
    QTest::addRow("allocation %d of Start() fails", k) << false << k;
  }
}

void tst_DecodingFailures::pictureOpensAfterAFailedAllocation() {
  QFETCH(bool, failHelpers);
  QFETCH(int, failMainAt);
  QString failure;
  const std::optional<Report> report =
      ReportFromChild<Report>([=] { return PreloadAndOpen(failHelpers, failMainAt); }, failure);
  QVERIFY2(report, qPrintable(failure));
  QCOMPARE(report->failures > 0, failHelpers || failMainAt > 0);
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    QCOMPARE(report->opened[i], kSizes[i]);
  }
}

QTEST_APPLESS_MAIN(tst_DecodingFailures)
#include "tst_decodingfailures.moc"
