#include "TestSupport.h"
#include "platform/MoveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct Umzug : ::testing::TestWithParam<bool>
{
    void SetUp() override { pf::setMoveAcrossFileSystems(GetParam()); }
    void TearDown() override { pf::setMoveAcrossFileSystems(false); }
    pmtest::TempDir dir;
};

int DateienIn(const fs::path &ordner)
{
    int n = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(ordner))
        ++n;
    return n;
}

} // namespace

TEST_P(Umzug, MovesAndNeverReplaces)
{
    fs::create_directory(dir / "ziel");
    pmtest::writeBytes(dir / "a.sta", "neu");
    std::string grund;
    ASSERT_TRUE(pf::moveFileNoReplace(dir / "a.sta", dir / "ziel" / "a.sta", &grund)) << grund;
    EXPECT_FALSE(fs::exists(dir / "a.sta"));
    EXPECT_EQ(pmtest::readBytes(dir / "ziel" / "a.sta"), "neu");

    pmtest::writeBytes(dir / "a.sta", "zweites");
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "a.sta", dir / "ziel" / "a.sta", &grund));
    EXPECT_NE(grund.find("exists"), std::string::npos) << grund;
    EXPECT_EQ(pmtest::readBytes(dir / "a.sta"), "zweites");
    EXPECT_EQ(pmtest::readBytes(dir / "ziel" / "a.sta"), "neu");
    EXPECT_EQ(DateienIn(dir / "ziel"), 1) << "no temporary file is left";
}

TEST_P(Umzug, RefusesWhatIsNoRegularFileAndAMissingFolder)
{
    ASSERT_EQ(::mkfifo((dir / "p.sta").c_str(), 0600), 0);
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "p.sta", dir / "q.sta"));
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "fehlt.sta", dir / "q.sta"));
    pmtest::writeBytes(dir / "b.sta", "b");
    EXPECT_FALSE(pf::moveFileNoReplace(dir / "b.sta", dir / "nicht" / "b.sta"));
    EXPECT_TRUE(fs::exists(dir / "b.sta"));
}

INSTANTIATE_TEST_SUITE_P(SameAndOtherFileSystem, Umzug, ::testing::Values(false, true));
