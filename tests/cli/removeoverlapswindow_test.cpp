#include "app/core/settingsfile.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/podline.h"
#include "tests/app/folderoverviewfixture.h"
#include "tests/cli/clirun.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

/// The plan Remove Overlaps showed: its summary and each row's cells, top to bottom.
struct ShownPlan
{
    QString summary;
    QList<QStringList> rows;
};

class RemoveOverlapsTest : public FolderOverviewTest
{
protected:
    /// Starts the window with `settings` saved before (whole lines, output folder, dropping
    /// bad lines) and the overview open and read.
    void StartWith(bool wholeLines, const std::string& outputDir, bool dropBadLines)
    {
        app::SaveSettings(m_home.Path(), m_home.Path(), {0, 0, 900, 600}, wholeLines, outputDir,
                          dropBadLines);
        StartAndOpen();
    }

    /// Selects the rows of the files `names` as a user does: a click, then Ctrl+clicks.
    void SelectRows(const QStringList& names) const
    {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QRect place =
                Table()->visualRect(Table()->model()->index(RowOf(names[i]), Column::Name));
            QTest::mouseClick(Table()->viewport(), Qt::LeftButton,
                              i == 0 ? Qt::NoModifier : Qt::ControlModifier, place.center());
        }
    }

    /// Presses Remove Overlaps; answers its plan with `button` (OK or Cancel) and returns it,
    /// empty where none was shown.
    ShownPlan RemoveOverlaps(QDialogButtonBox::StandardButton button)
    {
        ShownPlan shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() != "RemovalPlanDialog" ||
                !dialog->isVisible()) {
                return;
            }
            shown.summary = dialog->findChild<QLabel*>("RemovalSummary")->text();
            const auto* table = dialog->findChild<QTableWidget*>("RemovalPlan");
            for (int row = 0; row < table->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columnCount(); ++column) {
                    cells << table->item(row, column)->text();
                }
                shown.rows << cells;
            }
            dialog->findChild<QDialogButtonBox*>()->button(button)->click();
        });
        poll.start(5);
        // The button is reached from the keyboard, as a user without a mouse does.
        auto* remove = Control<QPushButton>("RemoveOverlaps");
        EXPECT_TRUE(remove->isEnabled());
        remove->setFocus();
        QTest::keyClick(remove, Qt::Key_Space);
        return shown;
    }

    QString LastOutput() const { return Control<QLabel>("LastOutput")->text(); }

    /// The names of the files in `dir`, sorted.
    static QStringList Names(const std::string& dir)
    {
        QStringList names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            names << QString::fromStdString(entry.path().filename().string());
        }
        names.sort();
        return names;
    }
};

TEST_F(RemoveOverlapsTest, ShowsThePlanThenWritesWhatDedupeWritesForTheSatellite)
{
    const struct
    {
        const char* name;
        bool wholeLines;
        bool dropBadLines;
        std::vector<int> badLinesOfB;
        QString action;      ///< of b.GC, in the plan
        QString written;     ///< how the last-output line begins
        std::int64_t blocks; ///< of 4608 bytes in b.GC's output
        std::vector<std::string> cliOptions;
    } cases[] = {
        {"records",
         false,
         false,
         {},
         "trimmed",
         "Written b.gc-101-701-crop.gac: lines 101-700, 600 lines",
         601,
         {}},
        {"whole lines",
         true,
         false,
         {},
         "trimmed",
         "Written b.gc-101-701-crop.gac: lines 101-700, 600 lines",
         601,
         {"--whole-lines"}},
        {"whole lines, bad lines dropped, b.GC holding none",
         true,
         true,
         {},
         "trimmed",
         "Written b.gc-101-701-crop.gac: lines 101-700, 600 lines",
         601,
         {"--whole-lines", "--drop-bad-lines"}},
        // Two lines of b.GC's own part and one of the part a.GC also holds.
        {"whole lines, bad lines dropped",
         true,
         true,
         {50, 301, 450},
         "trimmed, 2 lines judged bad left out",
         "Written b.gc-101-701-crop.gac: lines 101-700, 598 lines, 2 judged bad left out, ",
         599,
         {"--whole-lines", "--drop-bad-lines"}},
        {"bad lines kept",
         true,
         false,
         {50, 301, 450},
         "trimmed",
         "Written b.gc-101-701-crop.gac: lines 101-700, 600 lines",
         601,
         {"--whole-lines"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::WriteGacFolder(m_home.Path(), c.badLinesOfB);
        const testsupport::TempDir out;
        const testsupport::TempDir cliOut;
        StartWith(c.wholeLines, out.Path(), c.dropBadLines);
        // One row: every file of its satellite, NOAA-18.
        SelectRows({"b.GC"});
        const ShownPlan plan = RemoveOverlaps(QDialogButtonBox::Ok);

        EXPECT_EQ(plan.summary, "3 NOAA-18 files: OK writes 1 file to " +
                                    QString::fromStdString(out.Path()) + ", the inputs untouched.");
        EXPECT_EQ(plan.rows, (QList<QStringList>{
                                 {"a.GC", "", "unchanged", "lines 1-700", ""},
                                 {"a.WI", "duplicate of a.GC", "covered: not written", "", ""},
                                 {"b.GC", "", c.action, "lines 101-700", "b.gc-101-701-crop.gac"},
                             }));
        ASSERT_EQ(Names(out.Path()), QStringList{"b.gc-101-701-crop.gac"});
        EXPECT_TRUE(LastOutput().startsWith(c.written)) << LastOutput().toStdString();
        const std::string written = testsupport::ReadWholeFile(out.File("b.gc-101-701-crop.gac"));
        EXPECT_EQ(static_cast<std::int64_t>(written.size()) / 4608, c.blocks);

        std::vector<std::string> args = {"dedupe", "--output-dir", cliOut.Path()};
        args.insert(args.end(), c.cliOptions.begin(), c.cliOptions.end());
        for (const char* name : {"a.GC", "a.WI", "b.GC"}) {
            args.push_back(m_home.File(name));
        }
        ASSERT_EQ(clitest::RunCli(args).exitCode, 0);
        EXPECT_EQ(written, testsupport::ReadWholeFile(cliOut.File("b.gc-101-701-crop.gac")));
        m_form.reset();
    }
}

TEST_F(RemoveOverlapsTest, WritesWhatDedupeWritesForPodFiles)
{
    // NOAA-14 beside the folder's other satellites: p.GC, blocked behind an archive header, its
    // line 10 bad; p.WI its lines again, laid out plainly, line 10 good; q.GC from 10:05, behind
    // an EBCDIC archive header, its first 200 lines p's last and its line 300 bad.
    std::vector<fixtures::GacLine> p = fixtures::PassLines({1996, 144, 36'000'000}, 800);
    fixtures::PodFileRecipe plain;
    plain.station = "WI";
    plain.archive = fixtures::PodArchive::None;
    plain.blocked = false;
    plain.lines = p;
    fixtures::WritePodGacFile(m_home.File("p.WI"), plain);
    p[9].qualityIndicators = gac::podquality::kFatal;
    fixtures::PodFileRecipe blocked;
    blocked.lines = p;
    fixtures::WritePodGacFile(m_home.File("p.GC"), blocked);
    fixtures::PodFileRecipe ebcdic;
    ebcdic.archive = fixtures::PodArchive::Ebcdic;
    ebcdic.lines = fixtures::PassLines({1996, 144, 36'300'000}, 700, 601);
    ebcdic.lines[299].qualityIndicators = gac::podquality::kFatal;
    fixtures::WritePodGacFile(m_home.File("q.GC"), ebcdic);
    const struct
    {
        const char* name;
        bool wholeLines;
        bool dropBadLines;
        std::vector<std::string> cliOptions;
        QStringList written;
    } cases[] = {
        {"records", false, false, {}, {"p.gc-1-801-crop.gac", "q.gc-201-701-crop.gac"}},
        {"whole lines",
         true,
         false,
         {"--whole-lines"},
         {"p.gc-1-801-crop.gac", "q.gc-201-701-crop.gac"}},
        {"whole lines, bad lines dropped",
         true,
         true,
         {"--whole-lines", "--drop-bad-lines"},
         {"p.gc-1-801-crop.gac", "q.gc-201-701-crop.gac"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir out;
        const testsupport::TempDir cliOut;
        StartWith(c.wholeLines, out.Path(), c.dropBadLines);
        SelectRows({"q.GC"});
        const ShownPlan plan = RemoveOverlaps(QDialogButtonBox::Ok);
        EXPECT_TRUE(plan.summary.startsWith("3 NOAA-14 files: OK writes 2 files to "))
            << plan.summary.toStdString();
        ASSERT_EQ(plan.rows.size(), 3);
        EXPECT_EQ(plan.rows[1].mid(0, 3),
                  (QStringList{"p.WI", "duplicate of p.GC", "covered: not written"}));
        ASSERT_EQ(Names(out.Path()), c.written);

        std::vector<std::string> args = {"dedupe", "--output-dir", cliOut.Path()};
        args.insert(args.end(), c.cliOptions.begin(), c.cliOptions.end());
        for (const char* name : {"p.GC", "p.WI", "q.GC"}) {
            args.push_back(m_home.File(name));
        }
        ASSERT_EQ(clitest::RunCli(args).exitCode, 0);
        for (const QString& name : c.written) {
            SCOPED_TRACE(name.toStdString());
            const std::string written = out.File(name.toStdString());
            EXPECT_EQ(testsupport::ReadWholeFile(written),
                      testsupport::ReadWholeFile(cliOut.File(name.toStdString())));
            const gac::FileFormat format = gac::DetectFileFormat(written);
            EXPECT_EQ(format.format, gac::GacFormat::PodGac);
            EXPECT_TRUE(format.pod.blocked);
        }
        m_form.reset();
    }
}

TEST_F(RemoveOverlapsTest, CancelInThePlanWritesNothing)
{
    const testsupport::TempDir out;
    StartWith(false, out.Path(), false);
    SelectRows({"a.GC", "b.GC"});
    const ShownPlan plan = RemoveOverlaps(QDialogButtonBox::Cancel);
    EXPECT_EQ(plan.rows.size(), 2);
    EXPECT_TRUE(Names(out.Path()).isEmpty());
    EXPECT_TRUE(LastOutput().isEmpty());
}

TEST_F(RemoveOverlapsTest, CancelInItsProgressStopsItAndWritesNothing)
{
    const testsupport::TempDir out;
    StartWith(false, out.Path(), false);
    SelectRows({"a.GC", "b.GC"});
    // Cancel as soon as the progress shows, whether the files are being read or written.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->objectName() == "RemovalProgress" && dialog->isVisible()) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }
    });
    cancel.start(0);
    RemoveOverlaps(QDialogButtonBox::Ok);
    EXPECT_TRUE(Names(out.Path()).isEmpty());
    EXPECT_EQ(LastOutput(), "Nothing written: Cancelled.");
}

TEST_F(RemoveOverlapsTest, ErrorsAreShownInTheErrorBoxAndWriteNothingBadly)
{
    // An output folder that cannot be made: its parent is a file.
    testsupport::WriteWholeFile(m_home.File("plain"), "x");
    // Files that cannot take part, each for its own reason.
    fixtures::WriteRealisticGacFile(m_home.File("empty.GC"), fixtures::GacFileRecipe{});
    std::string noise(3 * 4608, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<char>(i * 37 % 251);
    }
    testsupport::WriteWholeFile(m_home.File("noise.GC"), noise);
    const struct
    {
        const char* name;
        std::string outputDir;
        QStringList rows;
        QStringList boxes; ///< the error boxes' texts
        bool planShown;
        QString lastOutput;
    } cases[] = {
        {"a file that cannot be read is left out",
         "",
         {"a.GC", "broken.GC"},
         {"Read beyond end of file."},
         true,
         "Nothing written: no file needed trimming."},
        {"a file of no scan lines",
         "",
         {"a.GC", "empty.GC"},
         {"The file holds no scan lines, so it has no times to compare: left out."},
         true,
         "Nothing written: no file needed trimming."},
        {"a file whose lines are not decoded",
         "",
         {"a.GC", "noise.GC"},
         {"The file's scan-line times cannot be read (no archive header): left out."},
         true,
         "Nothing written: no file needed trimming."},
        {"files of two satellites",
         "",
         {"a.GC", "c.GC"},
         {"The files are of several satellites (NOAA-18, NOAA-19): overlaps are removed among "
          "one satellite's files."},
         false,
         ""},
        {"an output folder that cannot be made",
         m_home.File("plain/out"),
         {"a.GC", "b.GC"},
         {"Invalid filename."},
         true,
         "Nothing written: Invalid filename."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(false, c.outputDir, false);
        const ModalAnswerer answerer;
        SelectRows(c.rows);
        const qsizetype picked = answerer.Texts().size(); // a broken file's pick fails too
        const ShownPlan plan = RemoveOverlaps(QDialogButtonBox::Ok);
        EXPECT_EQ(answerer.Texts().mid(picked), c.boxes);
        EXPECT_EQ(!plan.rows.isEmpty(), c.planShown);
        EXPECT_EQ(LastOutput(), c.lastOutput);
        m_form.reset();
    }
    EXPECT_FALSE(fs::exists(m_home.File("b.gc-101-701-crop.gac")));
}

TEST_F(RemoveOverlapsTest, TheErrorBoxNamesTheFirstFileLeftOutAndCountsTheOthers)
{
    fixtures::WriteRealisticGacFile(m_home.File("empty.GC"), fixtures::GacFileRecipe{});
    StartWith(false, "", false);
    const ModalAnswerer answerer;
    SelectRows({"a.GC", "broken.GC", "empty.GC"});
    const qsizetype picked = answerer.Boxes().size();
    RemoveOverlaps(QDialogButtonBox::Cancel);
    ASSERT_EQ(answerer.Boxes().size(), picked + 1);
    EXPECT_EQ(answerer.Boxes().back().text, "Read beyond end of file.");
    EXPECT_EQ(answerer.Boxes().back().detail,
              QString::fromStdString(m_home.File("broken.GC")) +
                  "\nand 1 more file that cannot take part, left out");
}

TEST_F(RemoveOverlapsTest, AnOutputWhosePlaceAFolderTakesFailsAndAnOlderFileGivesWay)
{
    const testsupport::TempDir out;
    fs::create_directory(out.File("b.gc-101-701-crop.gac"));
    StartWith(false, out.Path(), false);
    SelectRows({"a.GC", "b.GC"});
    {
        const ModalAnswerer answerer;
        RemoveOverlaps(QDialogButtonBox::Ok);
        ASSERT_EQ(answerer.Boxes().size(), 1);
        EXPECT_EQ(answerer.Boxes().front().detail,
                  QString::fromStdString(out.File("b.gc-101-701-crop.gac")));
        EXPECT_TRUE(LastOutput().startsWith("Nothing written: ")) << LastOutput().toStdString();
    }

    fs::remove(out.File("b.gc-101-701-crop.gac"));
    testsupport::WriteWholeFile(out.File("b.gc-101-701-crop.gac"), "older");
    const ShownPlan plan = RemoveOverlaps(QDialogButtonBox::Ok);
    ASSERT_EQ(plan.rows.size(), 2);
    EXPECT_EQ(plan.rows[1][4], "b.gc-101-701-crop.gac (replaces the file there)");
    EXPECT_GT(fs::file_size(out.File("b.gc-101-701-crop.gac")), 5U);
}

} // namespace
