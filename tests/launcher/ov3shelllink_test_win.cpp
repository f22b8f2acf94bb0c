// A link made by the shell's own link object, dropped on the bar: the target
// starts with the link's arguments, read whole though longer than a path
// (the shell keeps them up to its info-tip size).
#include "launcher/ov3shelllink_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include "platform/comptr_win.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"
#include "support/temp_dir.h"

namespace {

LPCWSTR W(const WideString& s) { return reinterpret_cast<LPCWSTR>(s.c_str()); }

TEST(ShellLinkWin, ADroppedLinkStartsItsTargetWithItsWholeArguments) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    TempDir dir;
    const String tool = dir.file("tool.exe"), folder = ExtractFileDir(tool), file = dir.file("Editor.lnk");
    const String arguments = "-n \"a b.txt\" " + String(600, 'a');
    WriteFileAtomic(tool, "MZ");
    TComPtr<IShellLinkW> link;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                               reinterpret_cast<void**>(link.Put())),
              S_OK);
    link->SetPath(W(Utf8ToWide(tool)));
    link->SetArguments(W(Utf8ToWide(arguments)));
    link->SetWorkingDirectory(W(Utf8ToWide(folder)));
    TComPtr<IPersistFile> persist;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.Put())), S_OK);
    ASSERT_EQ(persist->Save(W(Utf8ToWide(file)), TRUE), S_OK);

    TShellLinkReaderWin links;
    TKemXmlTagPtr icon = IconFromDroppedFile(file, links);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->ReadAttr("title"), "Editor");
    EXPECT_EQ(icon->ReadPathAttr("application", "filename"), tool);
    EXPECT_EQ(icon->ReadPathAttr("application", "parameters"), arguments);
    EXPECT_EQ(icon->ReadPathAttr("application", "folder"), folder);
  }
  CoUninitialize();
}

}  // namespace
