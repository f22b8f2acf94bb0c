// Saves through symbolic links replace the final target beside it: the link
// stays a link, and whoever else uses the target sees the save.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "platform/files.h"
#include "support/temp_dir.h"

TEST(FilesPosix, SavesWriteThroughLinksToTheirFinalTarget) {
  TempDir dir;
  const auto shared = dir.path() / "shared";
  std::filesystem::create_directories(shared);
  const String target = dir.file("shared/ov3.xml");
  WriteFileAtomic(target, "old");
  const struct {
    const char *Link, *To;
    String Target;
  } cases[] = {
      {"relative.xml", "shared/ov3.xml", target},
      {"chain.xml", "relative.xml", target},
      {"dangling.xml", "shared/new.xml", dir.file("shared/new.xml")},  // the save makes the target
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Link);
    const String link = dir.file(c.Link);
    ASSERT_EQ(::symlink(c.To, link.c_str()), 0);
    EXPECT_EQ(FinalFileName(link), c.Target);
    WriteFileAtomic(link, c.Link);
    struct stat st;
    EXPECT_TRUE(::lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(c.Target), c.Link);
  }
  // What a save cut off left lies beside the target, and is found from the link.
  WriteFileAtomic(SaveTempFileName(target, 77, 0), "cut off");
  EXPECT_EQ(RemoveStaleSaveTempFiles(dir.file("chain.xml")), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 2);  // no temporary file left
}
