/*
 * Runs sending::cFTP against a loopback FTP server and checks what each call returns, which bytes
 * end up on either side, which commands the server logged and what the last error text says. The
 * fixture logs in before the test body starts; tests then put files straight into the server's
 * home folder or a local temporary folder, call the client and compare. The last error text
 * outlives later successes, so tests record a known failure first when they need to show that a
 * call left it alone. The status and notice windows are shared instances reached through
 * instance(), so a text set in one is visible to whatever uses it next. The closing tests cover
 * the size text and the date conversion, which need no server.
 */
#include "sending/c_ftp.h"
#include "sending/frm_msg.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/mod_ftp.h"

#include "platform/net/ftp_errors.h"
#include "platform/ui/prompter.h"

#include "core/format_locale.h"
#include "core/vb_error.h"

#include "support/fake_environment.h"
#include "support/file_bytes.h"
#include "support/loopback_ftp_server.h"
#include "support/scoped_install_settings_file.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Security = LoopbackFtpServer::Security;
using Events = std::vector<std::pair<qint64, qint64>>;

const QString User = QStringLiteral("publicador");
const QString Password = QStringLiteral("clave-Ftp-913");
const QString Earlier = QStringLiteral("an earlier failure");

// Fills the buffer with a to z over and over. The period 26 does not divide the 255-byte transfer
// block, so the second block starts with 'v' (255 % 26 = 21) and two swapped blocks would not
// compare equal.
QByteArray bytes(qsizetype count)
{
    // Skipping the zero fill is fine because the loop writes each byte; a count of 0 gives an
    // empty array.
    QByteArray data(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        data[i] = static_cast<char>('a' + i % 26);
    return data;
}

// A loopback port that nobody listens on: bound to find it, then closed.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed structure leaves sin_port at 0, which asks bind to choose an unused port;
    // getsockname then writes the chosen one back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    // The port comes back in network byte order, hence ntohs. A failed bind or getsockname gives
    // 0, which the caller must test for before using the number.
    return bound ? ntohs(address.sin_port) : 0;
}

// A connected client (passive, binary) on a plain loopback server whose first STOR of "flaky.pdf" fails and
// which refuses the folder "prohibido"; local files in a temporary folder; progress events recorded.
class FtpClient : public testing::Test {
protected:
    FtpClient()
        : server(Security::Plain, User, Password,
                 {.failFirstStoreOf = QStringLiteral("flaky.pdf"), .refusedFolder = QStringLiteral("prohibido")})
    {
        // Without a receiver object the lambda is called directly during the emit, so the events
        // are recorded in the order they were sent, without an event loop running.
        QObject::connect(&ftp, &sending::cFTP::FileTransferProgress,
                         [this](qint64 done, qint64 total) { events.emplace_back(done, total); });
    }

    // A fatal failure here keeps the test body from running, so tests can take an open connection
    // for granted. The connection mode has to be set before OpenConnection, which latches it. The
    // port goes in as text here and as a number in other tests, so both forms are exercised.
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        ftp.SetModePassive();
        ftp.SetTransferBinary();
        ASSERT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), User, Password, QString::number(server.port())))
            << ftp.GetLastErrorMessage().toStdString();
    }

    QString local(const QString& name) const { return dir.filePath(name); }
    // The path on disk of what the client sees below "/". Tests use it to place or inspect server
    // files without going through the client under test.
    QString remote(const QString& name) const { return server.home() + QLatin1Char('/') + name; }
    // Leaves a known last error text, to see whether a call changes it.
    void recordEarlierFailure()
    {
        // A failing ASSERT returns from this helper only, not from the test that called it.
        ASSERT_FALSE(ftp.DeleteFTPFile(QStringLiteral("never-there.txt")));
        ASSERT_FALSE(ftp.GetLastErrorMessage().isEmpty());
    }

    // The loopback server speaks plain FTP: only the administrator's explicit NO lets the login go to it.
    ScopedInstallSettingsFile plainAllowed{"[FTP]\nExigirTLS=NO\n"};
    // Declared after plainAllowed on purpose: members are built in this order and destroyed in
    // reverse, so the setting that permits plain FTP is in place before the client exists and
    // stays until it is gone.
    LoopbackFtpServer server;
    sending::cFTP ftp;
    QTemporaryDir dir;
    Events events;
};

// One transfer size with the (done, total) pairs it must report. The name becomes the end of the
// test's name, so it has to be unique in its suite and made of letters, digits or underscores.
struct ProgressRow {
    const char* name;
    qsizetype size;
    Events events;
};

// Each row runs with its own fixture, so it gets a fresh server, client, folder and empty event
// list.
class UploadProgress : public FtpClient, public testing::WithParamInterface<ProgressRow> {};

TEST_P(UploadProgress, OneEventPerFullBlockThenTheWhole)
{
    const QByteArray data = bytes(GetParam().size);
    writeBytes(local(QStringLiteral("up.bin")), data);
    EXPECT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("up.bin")), QStringLiteral("up.bin")));
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(readBytes(remote(QStringLiteral("up.bin"))), data);
}

// The closing event comes on top of the one for the last full block, so 510 bytes report 510
// twice. A size below 255 fills no block and reports once, and an empty file still reports (0, 0).
INSTANTIATE_TEST_SUITE_P(Rows, UploadProgress,
                         testing::Values(ProgressRow{"TwoBlocks", 510, {{255, 510}, {510, 510}, {510, 510}}},
                                         ProgressRow{"Empty", 0, {{0, 0}}},
                                         ProgressRow{"TwoBlocksAndAPart", 600, {{255, 600}, {510, 600}, {600, 600}}},
                                         ProgressRow{"LessThanABlock", 254, {{254, 254}}}),
                         [](const testing::TestParamInfo<ProgressRow>& row) { return std::string(row.param.name); });

class DownloadProgress : public FtpClient, public testing::WithParamInterface<ProgressRow> {};

TEST_P(DownloadProgress, OneEventPerFullBlockThenTheWhole)
{
    const QByteArray data = bytes(GetParam().size);
    writeBytes(remote(QStringLiteral("down.bin")), data);
    EXPECT_TRUE(ftp.FTPDownloadFile(local(QStringLiteral("down.bin")), QStringLiteral("down.bin")));
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(readBytes(local(QStringLiteral("down.bin"))), data);
}

// There is no empty row as there is for uploads, because an empty remote file is refused without
// an event.
INSTANTIATE_TEST_SUITE_P(Rows, DownloadProgress,
                         testing::Values(ProgressRow{"TwoBlocksAndAPart", 600, {{255, 600}, {510, 600}, {600, 600}}},
                                         ProgressRow{"TwoBlocks", 510, {{255, 510}, {510, 510}, {510, 510}}},
                                         ProgressRow{"ManyBlocks", 100000,
                                                     [] {
                                                         Events expected;
                                                         // 392 full blocks fit into 100000 bytes, so the loop
                                                         // ends with 99960, and the closing pair makes 393
                                                         // events.
                                                         for (qint64 done = 255; done <= 100000; done += 255)
                                                             expected.emplace_back(done, 100000);
                                                         expected.emplace_back(100000, 100000);
                                                         return expected;
                                                     }()}),
                         [](const testing::TestParamInfo<ProgressRow>& row) { return std::string(row.param.name); });

// One combination of connection mode and transfer type, with the commands it must put into the
// server's log and the bytes a download must leave locally.
struct ModeRow {
    const char* name;
    bool passive;
    bool ascii;
    const char* dataCommand;
    const char* typeCommand;
    QByteArray fetched; // in ASCII the line ends become this system's
};

class TransferModes : public FtpClient, public testing::WithParamInterface<ModeRow> {};

// Sets both modes, connects again so that the connection mode takes effect, then switches that
// mode the other way. The log of the new session must still show only the data command that was
// set at connect time.
TEST_P(TransferModes, TypeAndConnectionModeAsSet)
{
    const ModeRow& row = GetParam();
    row.passive ? ftp.SetModePassive() : ftp.SetModeActive();
    row.ascii ? ftp.SetTransferASCII() : ftp.SetTransferBinary();
    ASSERT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), User, Password, server.port()));
    // The mode is latched at connect; the type holds from the next transfer on.
    row.passive ? ftp.SetModeActive() : ftp.SetModePassive();

    writeBytes(local(QStringLiteral("lines.txt")), "uno\r\ndos\r\n");
    ASSERT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("lines.txt")), QStringLiteral("lines.txt")))
        << ftp.GetLastErrorMessage().toStdString();
    // Both types must store the same bytes: an ASCII upload may not turn an existing CR LF into CR
    // CR LF. Only the way back differs, where ASCII leaves bare line feeds.
    EXPECT_EQ(readBytes(remote(QStringLiteral("lines.txt"))), QByteArray("uno\r\ndos\r\n"));
    ASSERT_TRUE(ftp.FTPDownloadFile(local(QStringLiteral("back.txt")), QStringLiteral("lines.txt")));
    EXPECT_EQ(readBytes(local(QStringLiteral("back.txt"))), row.fetched);

    const QStringList log = server.log();
    EXPECT_TRUE(log.contains(QString::fromLatin1(row.typeCommand)));
    if (row.ascii) { // listings go in ASCII whatever the type, so only this way round tells
        // The log also holds the fixture's first login, made while binary was set, so this shows
        // as well that logging in alone sends no TYPE I.
        EXPECT_FALSE(log.contains(QStringLiteral("TYPE I")));
    }
    // filter looks for the command as part of a line, which is needed because EPRT is followed by
    // an address and port, while contains on a list wants the whole entry.
    EXPECT_FALSE(log.filter(QString::fromLatin1(row.dataCommand)).isEmpty()) << log.join(u'|').toStdString();
    const char* otherData = row.passive ? "EPRT" : "EPSV";
    // The first connection of the fixture was passive; only the one made here counts.
    const qsizetype secondLogin = log.lastIndexOf(QStringLiteral("USER ") + User);
    EXPECT_TRUE(log.mid(secondLogin).filter(QString::fromLatin1(otherData)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, TransferModes,
                         testing::Values(ModeRow{"PassiveBinary", true, false, "EPSV", "TYPE I", "uno\r\ndos\r\n"},
                                         ModeRow{"PassiveAscii", true, true, "EPSV", "TYPE A", "uno\ndos\n"},
                                         ModeRow{"ActiveBinary", false, false, "EPRT", "TYPE I", "uno\r\ndos\r\n"},
                                         ModeRow{"ActiveAscii", false, true, "EPRT", "TYPE A", "uno\ndos\n"}),
                         [](const testing::TestParamInfo<ModeRow>& row) { return std::string(row.param.name); });

// Uses a client of its own, so the fixture's connection and last error text stay out of the
// result.
TEST_F(FtpClient, AWrongPasswordIsRefusedWithoutShowingIt)
{
    sending::cFTP other;
    const QString wrong = QStringLiteral("wrong-Secret-55");
    EXPECT_FALSE(other.OpenConnection(QStringLiteral("127.0.0.1"), User, wrong, server.port()));
    // A refused login is reported by number, in the form "call error code: n Message: text",
    // whereas refused file and folder commands leave the server's reply as it came.
    EXPECT_EQ(other.GetLastErrorMessage(),
              QStringLiteral("InternetConnect error code: 12014 Message: ") + net::ftpErrorText(12014));
    EXPECT_FALSE(other.GetLastErrorMessage().contains(wrong));
    EXPECT_FALSE(other.GetLastErrorMessage().contains(Password));
}

TEST_F(FtpClient, ServersThatCannotBeReachedGiveTheirNumbers)
{
    const int closedPort = freePort();
    ASSERT_GT(closedPort, 0);

    struct Row {
        QString host;
        int port;
        long code;
    };
    for (const Row& row : {Row{QStringLiteral("nohost.invalid"), 21, net::FtpErrorNameNotResolved},
                           Row{QStringLiteral("127.0.0.1"), closedPort, net::FtpErrorCannotConnect},
                           Row{QStringLiteral("user@127.0.0.1"), server.port(), net::FtpErrorNameNotResolved}}) {
        sending::cFTP other;
        EXPECT_FALSE(other.OpenConnection(row.host, User, Password, row.port));
        EXPECT_EQ(other.GetLastErrorMessage(),
                  QStringLiteral("InternetConnect error code: %1 Message: %2")
                      .arg(row.code)
                      .arg(net::ftpErrorText(row.code)));
    }
}

// An unusable port is thrown as a VbError rather than returned as false with an error text, so
// callers need a handler for it besides checking the result.
TEST_F(FtpClient, PortsAreNumbersUpTo65535)
{
    // Ports above 32767 do not fit a signed 16-bit number, so the fixture's own login shows that
    // they are taken as unsigned.
    EXPECT_GT(server.port(), 32767) << "the fixture's port should exercise the upper half";
    for (const core::Variant& port : {core::Variant(QStringLiteral("abc")), core::Variant(70000), core::Variant(-1)}) {
        try {
            ftp.OpenConnection(QStringLiteral("127.0.0.1"), User, Password, port);
            ADD_FAILURE() << "port " << port.toText().toStdString() << " was taken";
        } catch (const core::VbError& error) {
            // Text that is not a number gives 13, type mismatch; a number outside the port range
            // gives 6, overflow.
            EXPECT_EQ(error.number(), port.isText() ? 13 : 6);
        }
    }
}

TEST_F(FtpClient, ADirectoryTreeIsEnteredFromTheRootLevelByLevel)
{
    // The doubled and the trailing slash make empty levels, which are passed over: only /a and
    // /a/b are created.
    ftp.FtpCreaArbolDirectorios(QStringLiteral("a//b/"));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a/b"));
    EXPECT_TRUE(QFileInfo(remote(QStringLiteral("a/b"))).isDir());
    const QStringList log = server.log();
    EXPECT_TRUE(log.contains(QStringLiteral("MKD /a")));
    EXPECT_TRUE(log.contains(QStringLiteral("MKD /a/b")));
    // The levels that did not exist yet were recorded as failures.
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("550"))) << ftp.GetLastErrorMessage().toStdString();

    // Once it exists the path is entered at once and walked again, without failures.
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/")));
    recordEarlierFailure();
    const QString before = ftp.GetLastErrorMessage();
    // Counted after the recorded failure, so that the slice taken later holds only the commands of
    // the second walk.
    const qsizetype logged = server.log().size();
    ftp.FtpCreaArbolDirectorios(QStringLiteral("a/b/"));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a/b"));
    EXPECT_EQ(ftp.GetLastErrorMessage(), before);
    const QStringList walk = server.log().mid(logged);
    EXPECT_TRUE(walk.filter(QStringLiteral("MKD")).isEmpty());
    QStringList entered; // each directory change is a CWD answered by PWD
    for (qsizetype i = 1; i < walk.size(); ++i)
        if (walk[i] == u"PWD" && walk[i - 1].startsWith(QStringLiteral("CWD ")))
            entered.append(walk[i - 1]);
    // The path is tried first exactly as given, which works only because the current directory is
    // the root. The walk from the root follows even though that succeeded, with each level entered
    // by its absolute path.
    EXPECT_EQ(entered, QStringList({QStringLiteral("CWD a/b/"), QStringLiteral("CWD /a"), QStringLiteral("CWD /a/b")}));

    // The upload gives a bare name, so it shows that the walk left the server in the deepest
    // folder.
    writeBytes(local(QStringLiteral("here.txt")), "here");
    ASSERT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("here.txt")), QStringLiteral("here.txt")));
    EXPECT_EQ(readBytes(remote(QStringLiteral("a/b/here.txt"))), QByteArray("here"));
}

TEST_F(FtpClient, ARefusedFolderLeavesTheServersReply)
{
    EXPECT_FALSE(ftp.CreateFTPDirectory(QStringLiteral("prohibido")));
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("550 Creating that folder is not allowed."));
    // With OcultarMsg unset, the reply also goes to the status window's label, but the window
    // itself is not brought up.
    EXPECT_EQ(FrmMsg::instance().lblArchivo->text(), QStringLiteral("550 Creating that folder is not allowed."));
    EXPECT_FALSE(FrmMsg::instance().isVisible());

    // The silent client leaves the status window alone.
    FrmMsg::instance().lblArchivo->setText(QStringLiteral("untouched"));
    ftp.OcultarMsg = true;
    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("prohibido")));
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("550 That folder is off limits."));
    EXPECT_EQ(FrmMsg::instance().lblArchivo->text(), QStringLiteral("untouched"));

    // The level "ok" is created and entered before the refusal, and both remain. The text is the
    // one for entering a folder, not the one for creating it, so entering is still tried after the
    // creation was refused.
    ftp.FtpCreaArbolDirectorios(QStringLiteral("/ok/prohibido"));
    EXPECT_TRUE(QFileInfo(remote(QStringLiteral("ok"))).isDir());
    EXPECT_FALSE(QFileInfo(remote(QStringLiteral("ok/prohibido"))).exists());
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("550 That folder is off limits."));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/ok"));
}

// ftpErrorText has nothing to say about code 2; the message then ends right after its label,
// trailing space included.
TEST_F(FtpClient, AnUnknownCodeHasNoMessageText)
{
    EXPECT_EQ(sending::cFTP::errorText(QStringLiteral("FtpSetCurrentDirectory"), 2, net::ftpErrorText(2)),
              QStringLiteral("FtpSetCurrentDirectory error code: 2 Message: "));
}

TEST_F(FtpClient, TheListingGivesAttributesSizesAndOneTimeForAllThreeDates)
{
    const QDateTime written(QDate(2023, 5, 6), QTime(0, 0), Qt::UTC);
    writeBytes(remote(QStringLiteral("Informe.PDF")), bytes(600));
    writeBytes(remote(QStringLiteral("notas.txt")), "n");
    QDir(server.home()).mkdir(QStringLiteral("sub"));
    for (const char* name : {"Informe.PDF", "notas.txt"}) {
        QFile file(remote(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Taking away the write permission is what makes the listing report the entry as ReadOnly.
    QFile(remote(QStringLiteral("notas.txt"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    // "*.*" stands for all names, including those without a dot: "sub" is the third entry.
    const sending::cDirList* list = ftp.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(list, nullptr) << ftp.GetLastErrorMessage().toStdString();
    // The pointer leads to the client's own list, not to a copy, so take what is needed from it
    // before asking for another listing.
    EXPECT_EQ(list, &ftp.Directory());
    ASSERT_EQ(list->Count(), 3);
    // Entries are found by name without regard to case, while Filename keeps the server's
    // spelling.
    const sending::cDirItem& report = list->Item(QStringLiteral("informe.pdf"));
    EXPECT_EQ(report.Filename, QStringLiteral("Informe.PDF"));
    EXPECT_EQ(report.FileSize, 600);
    EXPECT_TRUE(report.Normal);
    EXPECT_FALSE(report.Directory);
    EXPECT_FALSE(report.ReadOnly);
    // The file time was set in UTC, but the listing gives local time, so the expected value is
    // converted first.
    const core::DateSerial expected = core::toDateSerial(written.toLocalTime());
    EXPECT_EQ(report.LastWriteTime, expected);
    EXPECT_EQ(report.CreationTime, expected);
    EXPECT_EQ(report.LastAccessTime, expected);
    EXPECT_TRUE(list->Item(QStringLiteral("notas.txt")).ReadOnly);
    const sending::cDirItem& sub = list->Item(QStringLiteral("sub"));
    EXPECT_TRUE(sub.Directory);
    EXPECT_FALSE(sub.Normal);

    int walked = 0;
    // Item counts from 1, hence the increment before the call, and iterating must visit the very
    // same objects in the same order.
    for (const sending::cDirItem& item : *list)
        EXPECT_EQ(&item, &list->Item(++walked));
    EXPECT_THROW(list->Item(0), core::VbError);
    EXPECT_THROW(list->Item(QStringLiteral("absent")), core::VbError);

    const sending::cDirList* texts = ftp.GetDirectoryListing(QStringLiteral("*.TXT"));
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->Count(), 1);
    EXPECT_EQ(texts->Item(1).Filename, QStringLiteral("notas.txt"));
}

// The setup relies on a file system that tells case apart; elsewhere both writes would land in one
// file. The listing drops the second name quietly, although adding a duplicate to a list directly
// throws.
TEST_F(FtpClient, ASecondNameDifferingOnlyInCaseIsPassedOver)
{
    writeBytes(remote(QStringLiteral("Read.me")), "1");
    writeBytes(remote(QStringLiteral("READ.ME")), "22");
    const sending::cDirList* list = ftp.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(list, nullptr) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(list->Count(), 1);
    sending::cDirList keys;
    keys.Add(0x80, {}, {}, {}, 1, QStringLiteral("a"));
    EXPECT_THROW(keys.Add(0x80, {}, {}, {}, 1, QStringLiteral("A")), core::VbError);
}

TEST_F(FtpClient, SizesBeyond2GiBKeepTheirLow32Bits)
{
    QFile big(remote(QStringLiteral("big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(3221225472LL)); // sparse: no disk is used
    big.close();
    // The size is cut to a signed 32-bit number: 3221225472 - 4294967296 = -1073741824. A negative
    // result is therefore not always one of the failure codes.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("big.bin")), -1073741824);
    const sending::cDirList* list = ftp.GetDirectoryListing(QStringLiteral("big.bin"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Item(1).FileSize, -1073741824);
}

// An empty directory gives a null pointer just as a failed listing might, so the unchanged error
// text is what tells the caller that nothing went wrong.
TEST_F(FtpClient, AnEmptyDirectoryListsNothingAndRecordsNothing)
{
    recordEarlierFailure();
    const QString before = ftp.GetLastErrorMessage();
    writeBytes(remote(QStringLiteral("left.txt")), "x");
    // Listing one file first puts an entry into the client's list, so the count of 0 further down
    // proves that the next listing cleared it.
    ASSERT_NE(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    QFile::remove(remote(QStringLiteral("left.txt")));
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(ftp.Directory().Count(), 0);
    EXPECT_EQ(ftp.GetLastErrorMessage(), before);
}

// Two negative results tell the failures apart: -1 when the listing has no such file, which leaves
// the error text alone, and -2 when the folder could not be listed, which records the server's
// reply.
TEST_F(FtpClient, FileSizesComeFromTheListing)
{
    writeBytes(remote(QStringLiteral("seis.bin")), bytes(600));
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("seis.bin")), 600);
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("/seis.bin")), 600);
    recordEarlierFailure();
    const QString before = ftp.GetLastErrorMessage();
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("otro.bin")), -1);
    EXPECT_EQ(ftp.GetLastErrorMessage(), before);
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("prohibido/x.bin")), -2);
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("550 That folder is off limits."));
}

TEST_F(FtpClient, AMissingOrEmptyRemoteFileIsNotFetched)
{
    writeBytes(remote(QStringLiteral("vacio.txt")), "");
    recordEarlierFailure();
    const QString before = ftp.GetLastErrorMessage();
    // Empty and missing files behave alike: false, no local file, no event and no new error text,
    // so the caller cannot learn the cause from the client.
    for (const QString& name : {QStringLiteral("vacio.txt"), QStringLiteral("nada.txt")}) {
        EXPECT_FALSE(ftp.FTPDownloadFile(local(name), name));
        EXPECT_FALSE(QFile::exists(local(name)));
        EXPECT_EQ(ftp.GetLastErrorMessage(), before);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(FtpClient, BlankNamesAreRefusedAtOnce)
{
    writeBytes(local(QStringLiteral("a.txt")), "a");
    writeBytes(remote(QStringLiteral("a.txt")), "a");
    recordEarlierFailure();
    const QString before = ftp.GetLastErrorMessage();
    // Taken after recordEarlierFailure, whose own command is logged too. An equal count at the end
    // shows that blank names are turned down without a word to the server.
    const qsizetype logged = server.log().size();
    struct Row {
        QString local;
        QString remote;
    };
    for (const Row& row : {Row{QString(), QStringLiteral("a.txt")}, Row{QStringLiteral("   "), QStringLiteral("a.txt")},
                           Row{local(QStringLiteral("a.txt")), QStringLiteral("  ")}}) {
        EXPECT_FALSE(ftp.FTPUploadFile(row.local, row.remote));
        EXPECT_FALSE(ftp.FTPDownloadFile(row.local, row.remote));
    }
    EXPECT_EQ(ftp.GetLastErrorMessage(), before);
    EXPECT_EQ(server.log().size(), logged);

    // The names are trimmed in the caller's own variables.
    QString localName = QStringLiteral("  ") + local(QStringLiteral("a.txt")) + QStringLiteral(" ");
    QString remoteName = QStringLiteral(" b.txt  ");
    EXPECT_TRUE(ftp.FTPUploadFile(localName, remoteName));
    EXPECT_EQ(localName, local(QStringLiteral("a.txt")));
    EXPECT_EQ(remoteName, QStringLiteral("b.txt"));
}

// The server fails only the first STOR of this name, so the same call succeeds the second time.
// The 300 bytes would report a full block at 255; no event at all means the refusal came before
// any block was counted.
TEST_F(FtpClient, ARefusedUploadLeavesTheReplyAndTheNextTrySucceeds)
{
    writeBytes(local(QStringLiteral("flaky.pdf")), bytes(300));
    EXPECT_FALSE(ftp.FTPUploadFile(local(QStringLiteral("flaky.pdf")), QStringLiteral("flaky.pdf")));
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("451 Upload of flaky.pdf refused this time."));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("flaky.pdf")), QStringLiteral("flaky.pdf")));
    EXPECT_EQ(readBytes(remote(QStringLiteral("flaky.pdf"))), bytes(300));
    // A success does not clear the text.
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("451 Upload of flaky.pdf refused this time."));
}

// The local file is checked first, giving 53, file not found. The prefix names the call, and its
// spelling "SimpleFtpPutFile" differs from the method's, so anything matching on this text must
// use it as it is.
TEST_F(FtpClient, AnUnreadableLocalFileIsRefusedBeforeTheServerIsAsked)
{
    EXPECT_FALSE(ftp.FTPUploadFile(local(QStringLiteral("ausente.pdf")), QStringLiteral("ausente.pdf")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("FTPUploadFile error code: 53 Message: ")))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(ftp.SimpleFTPPutFile(local(QStringLiteral("ausente.pdf")), QStringLiteral("ausente.pdf")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("SimpleFtpPutFile error code: 53 Message: ")));
    EXPECT_TRUE(server.log().filter(QStringLiteral("STOR")).isEmpty());
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("ausente.pdf"))));
}

TEST_F(FtpClient, ADownloadReplacesTheLocalFileOnlyWhenItArrivedWhole)
{
    writeBytes(remote(QStringLiteral("corto.txt")), "new");
    // The old content is longer than the new, so any bytes left over from it would show up in the
    // comparison.
    writeBytes(local(QStringLiteral("corto.txt")), "a much longer old content");
    EXPECT_TRUE(ftp.FTPDownloadFile(local(QStringLiteral("corto.txt")), QStringLiteral("corto.txt")));
    EXPECT_EQ(readBytes(local(QStringLiteral("corto.txt"))), QByteArray("new"));

    // A folder is listed with a size but cannot be fetched: the old local file stays as it was.
    QDir(server.home()).mkdir(QStringLiteral("carpeta"));
    writeBytes(local(QStringLiteral("carpeta")), "kept");
    EXPECT_FALSE(ftp.FTPDownloadFile(local(QStringLiteral("carpeta")), QStringLiteral("carpeta")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("550"))) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(readBytes(local(QStringLiteral("carpeta"))), QByteArray("kept"));
}

TEST_F(FtpClient, ALocalFileThatCannotBeWrittenGoesToTheErrorReport)
{
    // TEMP and TMP both point here, so the report file is written into a folder of this test's own
    // and goes away with it.
    QTemporaryDir temp;
    FakeEnvironment environment;
    environment.set(QStringLiteral("TEMP"), temp.path()).set(QStringLiteral("TMP"), temp.path());
    ScriptedPrompter prompter;
    // The two answers are used in order. Retry runs into the same error 75 again, because the
    // target folder still does not exist; Ignore ends the attempts and the download returns false.
    prompter.expectMsgBox(u" - ftpdownloadfile Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (75)")
        .answer(ui::vbRetry);
    prompter.expectMsgBox(u" - ftpdownloadfile Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (75)")
        .answer(ui::vbIgnore);
    writeBytes(remote(QStringLiteral("r.txt")), "r");
    EXPECT_FALSE(ftp.FTPDownloadFile(local(QStringLiteral("no/such/folder/r.txt")), QStringLiteral("r.txt")));
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("ZRERR.LOG"))));
}

TEST_F(FtpClient, RenameDeleteAndRemoveWorkOnTheCurrentDirectory)
{
    ASSERT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("docs")));
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("docs")));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/docs"));
    writeBytes(local(QStringLiteral("x.txt")), "x");
    ASSERT_TRUE(ftp.SimpleFTPPutFile(local(QStringLiteral("x.txt")), QStringLiteral("x.txt")));
    // The simple put sends no progress events, unlike FTPUploadFile.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ftp.RenameFTPFile(QStringLiteral("x.txt"), QStringLiteral("y.txt")));
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("docs/y.txt"))));
    EXPECT_TRUE(ftp.SimpleFTPGetFile(local(QStringLiteral("y.txt")), QStringLiteral("y.txt")));
    EXPECT_EQ(readBytes(local(QStringLiteral("y.txt"))), QByteArray("x"));
    EXPECT_TRUE(ftp.DeleteFTPFile(QStringLiteral("y.txt")));
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("y.txt")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("550"))) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(ftp.RenameFTPFile(QStringLiteral("y.txt"), QStringLiteral("z.txt")));
    // The client steps out of docs before removing it; the folder is empty by then, since its only
    // file was renamed and then deleted.
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("..")));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/"));
    EXPECT_TRUE(ftp.RemoveFTPDirectory(QStringLiteral("docs")));
    EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("docs"))));
}

// After closing, calls fail with 12018 instead of connecting again by themselves. The same object
// can be opened again, and it works as before.
TEST_F(FtpClient, AClosedConnectionRefusesCalls)
{
    ftp.CloseConnection();
    EXPECT_EQ(ftp.GetFTPDirectory(), QString());
    EXPECT_EQ(ftp.GetLastErrorMessage(),
              QStringLiteral("FtpGetCurrentDirectory error code: 12018 Message: ") + net::ftpErrorText(12018));
    EXPECT_FALSE(ftp.CreateFTPDirectory(QStringLiteral("x")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("CreateFTPDirectory error code: 12018")));
    ftp.CloseConnection(); // closing again does nothing
    EXPECT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), User, Password, server.port()));
    EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("x")));
}

TEST_F(FtpClient, ACallFromAProgressHandlerIsRefusedAsBusy)
{
    bool refused = false;
    // The handler runs in the middle of the upload, while the client is still busy. It tries at
    // each event until one call is refused, and 2000 bytes give it seven full blocks and the
    // closing event to do so.
    QObject::connect(&ftp, &sending::cFTP::FileTransferProgress, [&] {
        if (!refused)
            refused = !ftp.DeleteFTPFile(QStringLiteral("other.txt"));
    });
    writeBytes(remote(QStringLiteral("other.txt")), "o");
    writeBytes(local(QStringLiteral("big.bin")), bytes(2000));
    EXPECT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("big.bin")), QStringLiteral("big.bin")));
    EXPECT_TRUE(refused);
    // The text left behind belongs to the refused call, because the upload that then succeeds does
    // not clear it.
    EXPECT_EQ(ftp.GetLastErrorMessage(),
              QStringLiteral("DeleteFTPFile error code: 12110 Message: ") + net::ftpErrorText(12110));
    // The file still being there shows that the refused delete had no effect on the server, and
    // the upload around it arrives whole.
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("other.txt"))));
    EXPECT_EQ(readBytes(remote(QStringLiteral("big.bin"))), bytes(2000));
}

TEST_F(FtpClient, TheSilentClientMovesTheNoticeBarAndText)
{
    ftp.OcultarMsg = true;
    FrmNotificacionRecepcioon& notice = FrmNotificacionRecepcioon::instance();
    writeBytes(local(QStringLiteral("n.bin")), bytes(600));
    ASSERT_TRUE(ftp.FTPUploadFile(local(QStringLiteral("n.bin")), QStringLiteral("n.bin")));
    EXPECT_EQ(notice.pb->maximum(), 600);
    // The bar follows full blocks only, so it stops at 510 of 600, while the text goes on to the
    // whole size with the closing event.
    EXPECT_EQ(notice.pb->value(), 510);
    EXPECT_EQ(notice.LblProgreso->text(), sending::cFTP::MuestraMB(600, 600));

    // The marker text survives the download, so only uploads write the progress text.
    notice.LblProgreso->setText(QStringLiteral("."));
    ASSERT_TRUE(ftp.FTPDownloadFile(local(QStringLiteral("m.bin")), QStringLiteral("n.bin")));
    EXPECT_EQ(notice.pb->value(), 510);
    EXPECT_EQ(notice.LblProgreso->text(), QStringLiteral("."));
    EXPECT_FALSE(notice.isVisible());
    delete &notice;
}

struct MegabyteRow {
    qint64 done;
    qint64 total;
    const char* text;
};

TEST(MuestraMB, MegabytesWithTwoDecimals)
{
    const core::FormatLocale point{};
    const core::ScopedFormatLocale locale(point);
    // One megabyte is 1048576 bytes: 1572864 / 1048576 = 1.50. Values below one carry no leading
    // zero, as ".25" shows, and the last row needs 64 bits and brings in the group separator.
    for (const MegabyteRow& row :
         {MegabyteRow{1572864, 3145728, "1.50 de 3.00 MB"}, MegabyteRow{262144, 1048576, ".25 de 1.00 MB"},
          MegabyteRow{5368709120LL, 5368709120LL, "5,120.00 de 5,120.00 MB"}})
        EXPECT_EQ(sending::cFTP::MuestraMB(row.done, row.total), QString::fromLatin1(row.text));

    // This second scope takes over from the first until the test ends. The separators come from
    // the active format locale, not from the machine's settings.
    const core::FormatLocale comma{.decimal = u',', .group = u'.'};
    const core::ScopedFormatLocale spanish(comma);
    EXPECT_EQ(sending::cFTP::MuestraMB(1572864, 3145728), QStringLiteral("1,50 de 3,00 MB"));
}

TEST(FileTimeAFecha, LocalDateValues)
{
    const QDateTime midnight(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime);
    const core::DateSerial value = modFTP::FileTimeAFecha(modFTP::fileTimeOf(midnight));
    EXPECT_EQ(value, core::toDateSerial(QDate(2024, 1, 1)));
    // The whole part of a date value is the day and the fraction is the time, so a local midnight
    // has to come back without any fraction from rounding or a time zone shift.
    EXPECT_EQ(value.value, std::trunc(value.value));

    ScriptedPrompter prompter;
    prompter.expectMsgBox(QString(), QStringLiteral("87")).buttons(ui::vbOKOnly).answer(ui::vbOK);
    // With the top bit set the value is negative as a signed 64-bit number and cannot be
    // converted. The function shows the code 87 in a message box and returns 0, so the prompter
    // has to expect that box beforehand.
    EXPECT_EQ(modFTP::FileTimeAFecha(0x8000000000000000ULL).value, 0.0);
}

} // namespace
