/*
 * Pins down the text format of curve and LFO shape files and the rules for naming, replacing and
 * listing them. Both formats are comma-separated numbers with six decimals, 64 for a curve and
 * 1025 for a shape. The readers are lenient about content but reject a file they cannot use,
 * leaving the caller's array as it was. Saving a shape first settles the extension, then asks if
 * that change leads to an existing file, and finally reports the outcome through a callback. Every
 * test that touches the disk works inside a TemporaryHome.
 */
#include "core/PresetFolders.h"
#include "core/TAVOAudioProcessor.h"
#include "tests/support/TemporaryHome.h"
#include "ui/editors/CurveFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
using namespace tavo::ui;
using Curve = ShapeText::Curve;
using Shape = ShapeText::Shape;

// Joins the texts for indices 0 to count - 1 with commas and none at the end. A trailing comma
// would count as one more, empty number to the reader.
juce::String numbers (int count, const std::function<juce::String (int)>& item)
{
    juce::StringArray s;
    for (int i = 0; i < count; ++i)
        s.add (item (i));
    return s.joinIntoString (",");
}
} // namespace

TEST (CurveFiles, FlatCurveFileIsSixtyFourSixDecimalNumbers)
{
    tavo::test::TemporaryHome home;
    const auto file = home.folder.getChildFile ("flat.tav_curve");
    Curve flat;
    flat.fill (0.5f);
    ASSERT_TRUE (writeCurveFile (file, flat));
    // 64 numbers of 8 characters plus 63 commas: 512 + 63 = 575 bytes, with no line end.
    EXPECT_EQ (file.getSize(), 575);
    EXPECT_EQ (file.loadFileAsString(), numbers (64, [] (int) { return juce::String ("0.500000"); }));

    Curve read;
    // Filled with something other than the expected 0.5, so the comparison can pass only if the
    // reader wrote the cells.
    read.fill (0.0f);
    ASSERT_TRUE (readCurveFile (file, read));
    EXPECT_EQ (read, flat);
}

TEST (CurveFiles, CurveReaderCases)
{
    tavo::test::TemporaryHome home;
    // Each text is paired with a function giving the value expected in a cell. Short lists repeat
    // their last number, while of 100 numbers only the first 64 count. Values are clamped, so 1.5
    // becomes 1 and -3 becomes 0, and text that is no number, "nan" included, reads as 0.
    const struct { juce::String text; std::function<float (int)> expected; } cases[] {
        { "0.2,0.8", [] (int i) { return i == 0 ? 0.2f : 0.8f; } },
        { "0.1,0.2,", [] (int i) { return i == 0 ? 0.1f : i == 1 ? 0.2f : 0.0f; } },   // the empty last piece repeats as 0
        { numbers (100, [] (int i) { return juce::String (i / 100.0, 2); }), [] (int i) { return (float) i / 100.0f; } },
        { "1.5,-3", [] (int i) { return i == 0 ? 1.0f : 0.0f; } },
        { "0.3\n0.6\n0.9", [] (int) { return 0.3f; } },   // only commas separate
        { "abc", [] (int) { return 0.0f; } },
        { "nan,0.4", [] (int i) { return i == 0 ? 0.0f : 0.4f; } },
    };
    for (const auto& c : cases)
    {
        const auto file = home.folder.getChildFile ("c.tav_curve");
        ASSERT_TRUE (file.replaceWithText (c.text));
        Curve curve;
        // -1 lies outside the range the reader can produce, so a cell it skipped would show up.
        curve.fill (-1.0f);
        ASSERT_TRUE (readCurveFile (file, curve)) << c.text;
        for (int i = 0; i < 64; ++i)
            ASSERT_FLOAT_EQ (curve[(size_t) i], c.expected (i)) << c.text << " cell " << i;
    }
}

TEST (CurveFiles, UnreadableFilesChangeNothing)
{
    tavo::test::TemporaryHome home;
    const auto empty = home.folder.getChildFile ("empty.tav_curve");
    ASSERT_TRUE (empty.replaceWithText ({}));
    const auto huge = home.folder.getChildFile ("huge.tav_lfo");
    // 9 characters times 120000 is 1,080,000 bytes of otherwise valid numbers, so only the size
    // can be the reason for rejecting it. The assertion below keeps the test meaningful if the
    // limit is raised.
    ASSERT_TRUE (huge.replaceWithText (juce::String::repeatedString ("0.250000,", 120000)));
    ASSERT_GT (huge.getSize(), maxCurveFileBytes);

    // Covers an empty, an oversized and a missing file, a directory and a File without a path.
    // Both readers get the same list, as the extension plays no part in reading.
    for (const auto& file : { empty, huge, home.folder.getChildFile ("missing.tav_curve"), home.folder, juce::File() })
    {
        Curve curve;
        curve.fill (0.7f);
        EXPECT_FALSE (readCurveFile (file, curve)) << file.getFullPathName();
        // The 0.7 put in beforehand must survive: a caller may pass its live shape and keep it
        // when the read fails.
        EXPECT_FLOAT_EQ (curve[5], 0.7f);
        Shape shape;
        shape.fill (0.7f);
        EXPECT_FALSE (loadLfoShapeFile (file, shape)) << file.getFullPathName();
        EXPECT_FLOAT_EQ (shape[5], 0.7f);
    }
}

TEST (LfoShapeFiles, DefaultShapeFileReadsBackToSixDecimals)
{
    tavo::test::TemporaryHome home;
    const auto shape = TAVOAudioProcessor::makeDefaultCustomLfoShape();
    bool written = false;
    // No question callback is needed because the target does not exist yet. The result arrives
    // before the call returns, so the flag can be checked directly afterwards.
    saveLfoShapeFile (home.folder.getChildFile ("shape"), shape, {}, [&] (bool ok) { written = ok; });
    ASSERT_TRUE (written);

    const auto file = home.folder.getChildFile ("shape.tav_lfo");
    // 1025 numbers of 8 characters and 1024 commas: 8200 + 1024 = 9224 bytes.
    EXPECT_EQ (file.getSize(), 9224);
    const auto text = file.loadFileAsString();
    // The length lost by removing the commas is their number, and 1024 commas separate 1025
    // points.
    EXPECT_EQ (text.length() - text.removeCharacters (",").length(), 1024);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    Shape read;
    ASSERT_TRUE (loadLfoShapeFile (file, read));
    // Six decimals round by at most half a unit in the last place, 0.5e-6; the extra 1e-7 allows
    // for float precision.
    for (size_t i = 0; i < read.size(); ++i)
        ASSERT_NEAR (read[i], shape[i], 0.5e-6f + 1.0e-7f) << i;
}

TEST (LfoShapeFiles, ShapeReaderCases)
{
    tavo::test::TemporaryHome home;
    // The same rules as for curves, over 1025 points, so 2000 numbers are cut off. A line break
    // does not separate numbers, which makes "0.2\n0.9\n0.4" a single 0.2, but after a comma it is
    // skipped as leading space, so "0.3,\n0.6" gives two.
    const struct { juce::String text; std::function<float (int)> expected; } cases[] {
        { "0,1,0.5", [] (int i) { return i == 0 ? 0.0f : i == 1 ? 1.0f : 0.5f; } },
        { numbers (2000, [] (int i) { return juce::String ((i % 10) / 10.0, 1); }), [] (int i) { return (float) (i % 10) / 10.0f; } },
        { "0.2\n0.9\n0.4", [] (int) { return 0.2f; } },
        { "-3,7", [] (int i) { return i == 0 ? 0.0f : 1.0f; } },
        { "letters only", [] (int) { return 0.0f; } },
        { "0.3,\n0.6", [] (int i) { return i == 0 ? 0.3f : 0.6f; } },
    };
    for (const auto& c : cases)
    {
        const auto file = home.folder.getChildFile ("s.tav_lfo");
        ASSERT_TRUE (file.replaceWithText (c.text));
        Shape shape;
        shape.fill (-1.0f);
        ASSERT_TRUE (loadLfoShapeFile (file, shape)) << c.text.substring (0, 40);
        for (int i = 0; i < ShapeText::shapePoints; ++i)
            ASSERT_FLOAT_EQ (shape[(size_t) i], c.expected (i)) << c.text.substring (0, 40) << " point " << i;
    }
}

TEST (LfoShapeFiles, SavedNameTakesTheShapeExtension)
{
    // A missing or foreign extension becomes tav_lfo, while txt and tav_lfo are kept in whatever
    // case they were typed. These paths are only compared as names; nothing is written there.
    const struct { const char* chosen; const char* written; } cases[] {
        { "/x/shape", "/x/shape.tav_lfo" },
        { "/x/shape.wav", "/x/shape.tav_lfo" },
        { "/x/shape.TXT", "/x/shape.TXT" },
        { "/x/shape.Tav_Lfo", "/x/shape.Tav_Lfo" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (withLfoShapeExtension (juce::File (c.chosen)).getFullPathName(), c.written) << c.chosen;
    // A File without a path stays that way and does not turn into a file named by the extension
    // alone.
    EXPECT_EQ (withLfoShapeExtension (juce::File()), juce::File());
}

TEST (LfoShapeFiles, AsksBeforeReplacingAFileTheNewExtensionPointsAt)
{
    tavo::test::TemporaryHome home;
    const auto existing = home.folder.getChildFile ("shape.tav_lfo");
    ASSERT_TRUE (existing.replaceWithText ("0.25"));
    Shape shape;
    shape.fill (0.75f);

    // Refusal comes first because it needs the file still holding "0.25"; agreeing then overwrites
    // it. A null text stands for the newly formatted shape.
    const struct { bool agree; const char* expectedText; } answers[] { { false, "0.25" }, { true, nullptr } };
    for (const auto& a : answers)
    {
        juce::File asked;
        // The optional tells a callback that never came from one that reported false: a refusal
        // must be reported too, or the caller would wait for an outcome.
        std::optional<bool> written;
        saveLfoShapeFile (home.folder.getChildFile ("shape.wav"), shape,
                          [&] (const juce::File& target, std::function<void (bool)> answer) { asked = target; answer (a.agree); },
                          [&] (bool ok) { written = ok; });
        EXPECT_EQ (asked, existing);
        ASSERT_TRUE (written.has_value());
        EXPECT_EQ (*written, a.agree);
        EXPECT_EQ (existing.loadFileAsString(), a.expectedText != nullptr ? juce::String (a.expectedText) : formatLfoShapeText (shape));
    }

    // Without anyone to ask the file stays; the file the user picked himself is not asked about.
    ASSERT_TRUE (existing.replaceWithText ("0.25"));
    saveLfoShapeFile (home.folder.getChildFile ("shape.wav"), shape, {});
    EXPECT_EQ (existing.loadFileAsString(), "0.25");
    bool asked = false;
    // This callback never answers, so the file could not be written if the question were asked.
    // The chosen name already carries the extension, so the target is the file picked and it is
    // replaced directly.
    saveLfoShapeFile (existing, shape, [&] (const juce::File&, std::function<void (bool)>) { asked = true; });
    EXPECT_FALSE (asked);
    EXPECT_EQ (existing.loadFileAsString(), formatLfoShapeText (shape));
}

TEST (LfoShapeFiles, UserShapesListShapeFilesBeforeTextFiles)
{
    tavo::test::TemporaryHome home;
    EXPECT_EQ (getUserLfoShapeFolder(), getProductDataFolder().getChildFile ("LFO Shapes"));
    // Confirms that the user folder follows the temporary home, so other tests using it stay away
    // from the real user data.
    EXPECT_TRUE (getUserLfoShapeFolder().getFullPathName().startsWith (home.folder.getFullPathName()));

    const auto folder = home.folder.getChildFile ("shapes");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_TRUE (findUserLfoShapeFiles (folder).isEmpty());
    // Created out of order, so the expected listing cannot come from the order of creation.
    for (const auto* name : { "b.txt", "a.tav_lfo", "c.wav" })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("0.5"));
    // A directory with the shape extension must not be offered as a shape. With the wav file it
    // drops out, leaving two of the four entries.
    ASSERT_TRUE (folder.getChildFile ("sub.tav_lfo").createDirectory());

    const auto files = findUserLfoShapeFiles (folder);
    ASSERT_EQ (files.size(), 2);
    EXPECT_EQ (files[0].getFileName(), "a.tav_lfo");
    EXPECT_EQ (files[1].getFileName(), "b.txt");
}
