// Shell links made by the shell's own link object, dropped on the bar: the
// target starts with the link's arguments, and a link to no file (My
// Computer) starts the link itself, which the shell opens.
#include "launcher/ov3shelllink_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>

#include "platform/comptr_win.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"
#include "support/temp_dir.h"

namespace {

// Saves a link that Make set up.
void SaveLink(const String& File, const std::function<void(IShellLinkW&)>& Make) {
  TComPtr<IShellLinkW> link;
  ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             reinterpret_cast<void**>(link.Put())),
            S_OK);
  Make(*link.Get());
  TComPtr<IPersistFile> persist;
  ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.Put())), S_OK);
  const WideString name = Utf8ToWide(File);
  ASSERT_EQ(persist->Save(reinterpret_cast<LPCOLESTR>(name.c_str()), TRUE), S_OK);
}

TEST(ShellLinkWin, ADroppedLinkStartsItsTargetWithItsArgumentsOrItself) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    TempDir dir;
    const String tool = dir.file("tool.exe"), folder = ExtractFileDir(tool);
    WriteFileAtomic(tool, "MZ");
    const WideString wideTool = Utf8ToWide(tool), wideFolder = Utf8ToWide(folder);
    // Longer than a path: the shell keeps arguments up to its info-tip size.
    const String longArguments = "--list " + String(600, 'a');
    const struct {
      const char* name;
      std::function<void(IShellLinkW&)> make;
      String filename, parameters, folder;
    } cases[] = {
        {"Editor.lnk",
         [&](IShellLinkW& l) {
           l.SetPath(reinterpret_cast<LPCWSTR>(wideTool.c_str()));
           l.SetArguments(L"-n \"a b.txt\"");
           l.SetWorkingDirectory(reinterpret_cast<LPCWSTR>(wideFolder.c_str()));
         },
         tool, "-n \"a b.txt\"", folder},
        {"Long.lnk",
         [&](IShellLinkW& l) {
           l.SetPath(reinterpret_cast<LPCWSTR>(wideTool.c_str()));
           l.SetArguments(reinterpret_cast<LPCWSTR>(Utf8ToWide(longArguments).c_str()));
         },
         tool, longArguments, ""},
        {"Plain.lnk", [&](IShellLinkW& l) { l.SetPath(reinterpret_cast<LPCWSTR>(wideTool.c_str())); }, tool, "", ""},
        {"Computer.lnk",
         [&](IShellLinkW& l) {
           LPITEMIDLIST drives = nullptr;
           ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
           l.SetIDList(drives);
           CoTaskMemFree(drives);
         },
         dir.file("Computer.lnk"), "", folder},
    };
    TShellLinkReaderWin links;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const String file = dir.file(c.name);
      SaveLink(file, c.make);
      TKemXmlTagPtr icon = IconFromDroppedFile(file, links);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->ReadAttr("title"), ChangeFileExt(c.name, ""));
      EXPECT_EQ(icon->ReadPathAttr("application", "filename"), c.filename);
      EXPECT_EQ(icon->ReadPathAttr("application", "parameters"), c.parameters);
      EXPECT_EQ(icon->ReadPathAttr("application", "folder"), c.folder);
    }
  }
  CoUninitialize();
}

}  // namespace
