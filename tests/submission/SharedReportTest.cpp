// A shared entry's link turned into its report's address, and the report loaded from a
// loopback HTTPS server under the same rules as every download.
#include "submission/SharedReport.h"

#include "LoopbackHttps.h"

#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

using test::LoopbackHttps;

// Checks how an entry's link becomes a report address, first as pure text and then over the
// network. The table needs no server. The load test starts a loopback server that knows one report
// and counts the requests reaching it, which shows whether a refusal came before or after anything
// was asked for.
struct AddressCase {
    const char* link;
    const char* report; // empty: no report address
};

TEST(SharedReportAddress, HtmlBecomesJsonAndTheRestIsDropped)
{
    // The scheme is lower-cased and the ending matched in either case, but the rest of the path
    // keeps its case: K1.HTML gives K1.json. Other schemes, a missing host, login data or another
    // ending give no address.
    for (const AddressCase& c :
         {AddressCase{"https://e.org/rangliste/eintrag/k1.html", "https://e.org/rangliste/eintrag/k1.json"},
          AddressCase{"https://e.org/eintrag/k1.html?x=1#top", "https://e.org/eintrag/k1.json"},
          AddressCase{"http://e.org/eintrag/k1.json", "http://e.org/eintrag/k1.json"},
          AddressCase{"HTTPS://e.org/eintrag/K1.HTML", "https://e.org/eintrag/K1.json"},
          AddressCase{"https://e.org/eintrag/k1", ""}, AddressCase{"https://e.org/", ""},
          AddressCase{"ftp://e.org/eintrag/k1.html", ""}, AddressCase{"https:///k1.html", ""},
          AddressCase{"https://user:pw@e.org/k1.html", ""}}) {
        const std::optional<QUrl> address = SharedReport::ReportAddress(QString::fromLatin1(c.link));
        // No address is turned into an empty string, which matches the rows with an empty report.
        EXPECT_EQ(address ? address->toString() : QString(), QString::fromLatin1(c.report)) << c.link;
    }
}

TEST(SharedReportLoad, LoadsTheJsonBesideThePageAndRefusesWhatIsNoReport)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "Qt has no TLS backend here";
    QTemporaryDir folder;
    LoopbackHttps server(folder.path());
    ASSERT_TRUE(server.Ready());
    // Only the JSON path is answered with a report, so asking for the page itself would give a
    // 404.
    server.handler = [](const LoopbackHttps::Request& request) {
        if (request.path == "/eintrag/k1.json")
            return LoopbackHttps::Reply::Json("200 OK", R"({"format":3})");
        return LoopbackHttps::Reply::Json("404 Not Found", "{}");
    };
    HttpLimits limits = SharedReport::DefaultLimits();
    // The server's certificate has to be added as an authority, or the TLS handshake fails, as the
    // third load shows with the default limits.
    limits.extraAuthorities = {server.certificate};

    const SharedReportResult good = SharedReport::LoadAndWait(limits, server.Url("/eintrag/k1.html#platz"));
    EXPECT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    EXPECT_EQ(good.report, R"({"format":3})");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "GET");

    const SharedReportResult missing = SharedReport::LoadAndWait(limits, server.Url("/eintrag/k2.html"));
    EXPECT_TRUE(missing.report.isEmpty());
    EXPECT_TRUE(missing.error.contains("HTTP 404")) << missing.error.toStdString();

    const SharedReportResult untrusted =
        SharedReport::LoadAndWait(SharedReport::DefaultLimits(), server.Url("/eintrag/k1.html"));
    EXPECT_TRUE(untrusted.error.contains("TLS")) << untrusted.error.toStdString();

    const SharedReportResult noEntry = SharedReport::LoadAndWait(limits, server.Url("/eintrag/k1"));
    EXPECT_TRUE(noEntry.error.contains("kein Link auf einen Eintrag")) << noEntry.error.toStdString();
    // The two requests are those for k1.json and k2.json; the load that failed in TLS never got as
    // far as a request.
    EXPECT_EQ(server.requests.size(), 2) << "a link that names no entry is not asked for";
}

} // namespace
} // namespace kw
