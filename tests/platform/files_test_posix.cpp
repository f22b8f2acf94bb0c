// Saves through symbolic links: the replace happens beside the link's final
// target, so the link stays a link and whoever else uses the target sees the save.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

bool IsLink(const String& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

size_t EntryCount(const std::filesystem::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace

TEST(FilesPosix, SavesWriteThroughLinksToTheirFinalTarget) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "shared");
  const String target = dir.file("shared/ov3.xml");
  WriteFileAtomic(target, "old");
  const struct {
    const char* Link;
    String To;
    String Target;
  } cases[] = {
      {"relative.xml", "shared/ov3.xml", target},
      {"absolute.xml", target, target},
      {"chain.xml", "relative.xml", target},
      {"dangling.xml", "shared/new.xml", dir.file("shared/new.xml")},  // the save makes the target
  };
  for (const auto& c : cases) {
    const String link = dir.file(c.Link);
    ASSERT_EQ(::symlink(c.To.c_str(), link.c_str()), 0) << c.Link;
    EXPECT_EQ(FinalFileName(link), c.Target) << c.Link;
    WriteFileAtomic(link, String("saved through ") + c.Link);
    EXPECT_TRUE(IsLink(link)) << c.Link;
    EXPECT_EQ(ReadFileBytes(c.Target), String("saved through ") + c.Link);
  }
  EXPECT_EQ(FinalFileName(target), target);
  EXPECT_EQ(EntryCount(dir.path() / "shared"), 2u);  // no temporary file left
  EXPECT_EQ(EntryCount(dir.path()), 5u);

  // What a save cut off left lies beside the target, and is found from the link.
  WriteFileAtomic(SaveTempFileName(target, 77, 0), "cut off");
  EXPECT_EQ(RemoveStaleSaveTempFiles(dir.file("chain.xml")), 1);
  EXPECT_EQ(EntryCount(dir.path() / "shared"), 2u);
}
