#pragma once

#include "tests/support/runprogram.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace clitest {

/// A test on the archive of the scan, parallel and cluster runs, written afresh for it.
class ArchiveTest : public ::testing::Test
{
protected:
    ArchiveTest()
    {
        const testsupport::ProgramRun made =
            testsupport::RunProgram(CLI_TEST_ARCHIVE, {m_dir.Path()});
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }
    std::string Am(const std::string& name) const { return m_dir.File("am/" + name); }
    std::string Pm(const std::string& name) const { return m_dir.File("pm/" + name); }

    testsupport::TempDir m_dir;
};

} // namespace clitest
