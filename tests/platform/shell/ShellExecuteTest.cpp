#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/shell/ShellAPI.h"
#include "platform/win32/WinUser.h"
#include "support/QtApplication.h"
#include "support/TempHome.h"
#include "support/UrlOpenerRecorder.h"

namespace shell_tests {

// Windows reports success as a value above 32 and uses the smaller ones for errors, so this can't
// be mistaken for an SE_ERR code.
constexpr std::intptr_t kOpened = 42;

// The result is a number carried in a pointer type; it is turned back into an integer to compare
// with the codes and is never dereferenced.
std::intptr_t Code(HINSTANCE result) { return reinterpret_cast<std::intptr_t>(result); }

struct ShellCase {
    const char* name;
    const char* verb;
    const char* file;
    std::intptr_t result;
    // Must be false when file is null, because an opened case builds a std::string from file to
    // compare with the recorded address.
    bool opened;
};

class ShellExecuteTest : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellExecuteTest, OpensOnlyWebAndPlainMailAddresses) {
    const ShellCase& c = GetParam();
    testing_support::UrlOpenerRecorder desktop;
    const HINSTANCE result = ShellExecuteA(nullptr, c.verb, c.file, "", "", SW_SHOWNORMAL);
    // The code and the recorder are checked separately, so a call that returns an error but still
    // opens the address fails too.
    EXPECT_EQ(Code(result), c.result);
    if (c.opened)
        EXPECT_EQ(desktop.opened, std::vector<std::string>{c.file});
    else
        EXPECT_TRUE(desktop.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShellExecuteTest,
    ::testing::Values(
        ShellCase{"WebPage", "open", "http://www.example.org/zubo/", kOpened, true},
        ShellCase{"SecureWebPage", "open", "https://www.example.org/", kOpened, true},
        ShellCase{"NoVerbIsOpen", nullptr, "http://www.example.org/", kOpened, true},
        ShellCase{"VerbInCapitals", "OPEN", "http://www.example.org/", kOpened, true},
        ShellCase{"MailAddress", "open", "mailto:zubo@example.org", kOpened, true},
        ShellCase{"MailWithSubject", "open", "mailto:zubo@example.org?subject=Hi", kOpened, true},
        ShellCase{"OtherVerb", "print", "http://www.example.org/", SE_ERR_NOASSOC, false},
        ShellCase{"MailThatAttachesAFile", "open", "mailto:zubo@example.org?attach=/etc/passwd",
                  SE_ERR_ACCESSDENIED, false},
        ShellCase{"LocalFile", "open", "file:///etc/passwd", SE_ERR_ACCESSDENIED, false},
        ShellCase{"Script", "open", "javascript:alert(1)", SE_ERR_ACCESSDENIED, false},
        ShellCase{"RelativePath", "open", "www.example.org", SE_ERR_FNF, false},
        ShellCase{"BarePrefix", "open", "http://", SE_ERR_FNF, false},
        ShellCase{"Empty", "open", "", SE_ERR_FNF, false},
        ShellCase{"Null", "open", nullptr, SE_ERR_FNF, false},
        ShellCase{"SpaceInAddress", "open", "http://www.example.org/a b", SE_ERR_FNF, false},
        ShellCase{"BacktickInAddress", "open", "http://www.example.org/`id`", SE_ERR_FNF, false}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.name); });

TEST(ShellExecuteDesktopTest, DesktopThatCannotOpenTheAddressIsReportedAsNoAssociation) {
    testing_support::UrlOpenerRecorder desktop;
    // The address itself is acceptable and is handed over once, without a retry; the error comes
    // from the desktop's refusal.
    desktop.opens = false;
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", "http://www.example.org/", "", "", SW_SHOWNORMAL);
    EXPECT_EQ(Code(result), SE_ERR_NOASSOC);
    EXPECT_EQ(desktop.opened.size(), 1u);
}

// Takes the desktop's place for a scheme, as a registered URL handler does.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    // Qt calls this by the name given to setUrlHandler, so it must remain a slot taking a QUrl,
    // and renaming it means changing the strings below.
    void Catch(const QUrl& url) { urls.push_back(url); }
};

// Shell commands ride in the address, the parameters and the directory; had
// any of them reached a shell, it would have created its marker file.
TEST(ShellExecuteDesktopTest, DesktopGetsTheAddressAsOneUrlAndNoShellRunsIt) {
    testing_support::EnsureQtApplication();
    const auto home = testing_support::TestHome();
    // $IFS stands in for the blank after touch, since an address with a real space is refused
    // before it reaches the desktop. Each use adds a marker name and the closing bracket: with
    // home /tmp/h, the web address ends in $(touch$IFS/tmp/h/web).
    const std::string touch = "$(touch$IFS" + home.string() + "/";
    const std::string parameters = touch + "parameters)", directory = touch + "directory)";
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "Catch");
    QDesktopServices::setUrlHandler("mailto", &catcher, "Catch");
    const std::vector<std::string> addresses{"http://www.example.org/" + touch + "web)",
                                             "mailto:zubo@example.org;" + touch + "mail)"};
    for (const std::string& address : addresses) {
        const HINSTANCE result = ShellExecuteA(nullptr, "open", address.c_str(), parameters.c_str(),
                                               directory.c_str(), SW_SHOWNORMAL);
        EXPECT_EQ(Code(result), kOpened) << address;
    }
    // The handlers are process-wide and point at a local object. They are removed before the
    // ASSERT below, which may leave the test early and destroy the catcher.
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(catcher.urls.size(), 2u);
    // The text must come back character for character, showing that the command was neither
    // expanded nor cut off at the semicolon.
    EXPECT_EQ(catcher.urls[0].toString().toStdString(), addresses[0]);
    EXPECT_EQ(catcher.urls[1].toString().toStdString(), addresses[1]);
    // One marker for each place a command was put: the two addresses, the parameters and the
    // directory.
    for (const char* marker : {"web", "mail", "parameters", "directory"})
        EXPECT_FALSE(std::filesystem::exists(home / marker)) << marker;
}

}  // namespace shell_tests

#include "ShellExecuteTest.moc"
