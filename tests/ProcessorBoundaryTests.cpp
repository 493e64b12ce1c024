/*
 * Checks the processor at its border with the host: the identity it reports, the bus layouts it
 * accepts, the samples it passes through and the editor it hands out. Layout cases are built as
 * plain bus lists and put to a bare processor, while the audio tests go through an offline host,
 * where layout and resting chain are set before prepare, and prepare comes before render. Noise
 * then goes in and the output is compared exactly. The editor tests let a factory function throw
 * and examine the fallback editor through its properties and by searching pixels of a painted
 * image.
 */
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

using tavo::test::OfflineHost;

namespace
{
using Set = juce::AudioChannelSet;

// The position in a list is the bus index. An empty list means there is no such bus, which differs
// from a list holding Set::disabled(), where the bus exists but has no channels; the layout table
// needs both.
juce::AudioProcessor::BusesLayout makeLayout (std::vector<Set> inputs, std::vector<Set> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    for (auto& s : inputs)
        layout.inputBuses.add (s);
    for (auto& s : outputs)
        layout.outputBuses.add (s);
    return layout;
}

// Discrete channels have no speaker roles, so a set of two has the size of stereo without being
// equal to Set::stereo(). That shows whether the layout rule counts channels or compares sets.
Set discreteChannels (int n) { return Set::discreteChannels (n); }
} // namespace

TEST (ProcessorBoundary, ReportsItsIdentityAndCapabilities)
{
    TAVOAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "TAVO");
    EXPECT_EQ (TAVOAudioProcessor ("TAVO MIDI").getName(), "TAVO MIDI");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // A null bypass parameter tells the host that the plug-in offers no bypass control of its own.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

TEST (ProcessorBoundary, DeclaresInputSidechainAndOutputBusesInStereo)
{
    TAVOAudioProcessor processor;
    // The counts are asserted first because getBus gives nullptr for an index out of range, and
    // the loop below uses the bus without checking it.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    const struct { bool isInput; int index; const char* name; } buses[] {
        { true, 0, "Input" }, { true, 1, "Sidechain" }, { false, 0, "Output" },
    };
    for (const auto& b : buses)
    {
        auto* bus = processor.getBus (b.isInput, b.index);
        EXPECT_EQ (bus->getName(), b.name);
        EXPECT_EQ (bus->getDefaultLayout(), Set::stereo()) << b.name;
        EXPECT_TRUE (bus->isEnabledByDefault()) << b.name;
        EXPECT_TRUE (bus->isEnabled()) << b.name;
    }
}

// The rule seen in the table: main input and main output must exist with one or two channels, in
// any combination. The sidechain may be missing, disabled, mono or stereo, but not wider. Later
// buses play no part, so even a 5.1 third input and a 7.1 second output are accepted.
TEST (ProcessorBoundary, LayoutRule)
{
    const struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    } cases[] {
        { "stereo, stereo sidechain, stereo", makeLayout ({ Set::stereo(), Set::stereo() }, { Set::stereo() }), true },
        { "mono in, stereo out, no sidechain bus", makeLayout ({ Set::mono() }, { Set::stereo() }), true },
        { "stereo in, mono out, mono sidechain", makeLayout ({ Set::stereo(), Set::mono() }, { Set::mono() }), true },
        { "mono in, mono out, disabled sidechain", makeLayout ({ Set::mono(), Set::disabled() }, { Set::mono() }), true },
        { "two discrete channels count as stereo", makeLayout ({ discreteChannels (2) }, { discreteChannels (2) }), true },
        { "main input disabled", makeLayout ({ Set::disabled(), Set::stereo() }, { Set::stereo() }), false },
        { "main output disabled", makeLayout ({ Set::stereo() }, { Set::disabled() }), false },
        { "no input bus at all", makeLayout ({}, { Set::stereo() }), false },
        { "no output bus at all", makeLayout ({ Set::stereo() }, {}), false },
        { "three-channel main output", makeLayout ({ Set::stereo() }, { Set::createLCR() }), false },
        { "three-channel main input", makeLayout ({ Set::createLCR() }, { Set::stereo() }), false },
        { "three-channel sidechain", makeLayout ({ Set::stereo(), Set::createLCR() }, { Set::stereo() }), false },
        { "buses past the sidechain are not examined",
          makeLayout ({ Set::stereo(), Set::stereo(), Set::create5point1() }, { Set::stereo(), Set::create7point1() }), true },
    };

    TAVOAudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (ProcessorBoundary, RejectedLayoutKeepsTheCurrentOne)
{
    TAVOAudioProcessor processor;
    const auto before = processor.getBusesLayout();
    // The inputs are acceptable here; the three-channel output alone causes the refusal, and the
    // comparison below shows that no part of the layout was taken over.
    EXPECT_FALSE (processor.setBusesLayout (makeLayout ({ Set::stereo(), Set::stereo() }, { Set::createLCR() })));
    EXPECT_EQ (processor.getBusesLayout(), before);
}

TEST (ProcessorBoundary, DeletingBeforePrepareIsClean)
{
    // Under AddressSanitizer this also proves teardown touches nothing that prepare creates.
    for (int i = 0; i < 3; ++i)
    {
        // The instances live one after another, so the later ones are also built after an earlier
        // one has been torn down.
        auto processor = std::make_unique<TAVOAudioProcessor>();
        processor.reset();
    }
}

TEST (ProcessorBoundary, PassThroughIsSampleExact)
{
    const struct Case
    {
        const char* what;
        Set input;
        Set output;
    } cases[] {
        { "stereo to stereo", Set::stereo(), Set::stereo() },
        { "mono to stereo", Set::mono(), Set::stereo() },
        { "mono to mono", Set::mono(), Set::mono() },
    };

    for (const auto& c : cases)
    {
        // A new host for each case keeps the layout and any processing state of the previous one
        // out of the comparison.
        OfflineHost host;
        ASSERT_TRUE (host.setLayout ({ c.input, Set::stereo(), c.output })) << c.what;
        host.setChainAtRest();
        host.prepare (48000.0, 256);

        // The length is not a multiple of the prepared block: 3 x 256 = 768 leaves 232 samples.
        const auto input = tavo::test::makeNoise (c.input.size(), 1000, 0.8f, 7);
        // The sidechain carries different noise, so any part of it leaking into the output breaks
        // the exact comparison.
        const auto sidechain = tavo::test::makeNoise (2, 1000, 0.9f, 99);
        const auto output = host.render (input, &sidechain);

        ASSERT_EQ (output.getNumChannels(), c.output.size()) << c.what;
        for (int ch = 0; ch < output.getNumChannels(); ++ch)
        {
            // A mono input feeds both outputs: for channel 1 the smaller of 1 and 0 is 0. With
            // stereo input each channel maps to itself.
            const int source = juce::jmin (ch, input.getNumChannels() - 1);
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (source, i)) << c.what << " channel " << ch << " sample " << i;
        }
    }
}

TEST (ProcessorBoundary, StereoToMonoSumsBothChannelsAtHalfLevel)
{
    OfflineHost host;
    ASSERT_TRUE (host.setLayout ({ Set::stereo(), Set::disabled(), Set::mono() }));
    host.setChainAtRest();
    host.prepare (44100.0, 128);

    const auto input = tavo::test::makeNoise (2, 300, 0.5f, 3);
    const auto output = host.render (input);
    // Inputs of 0.4 and 0.2 give 0.3. Exact comparison works because halving a float normally
    // loses no bits, so scaling before or after the sum gives the same result.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (output.getSample (0, i), 0.5f * (input.getSample (0, i) + input.getSample (1, i)));
}

//==============================================================================
namespace
{
// Draws the component and its children without a window. The image starts out cleared, and its
// sides are at least 1 because JUCE has no valid image of size zero.
juce::Image paintComponent (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// The area is first cut to the image, so an area wholly outside yields false without calling the
// test. The search ends at the first match.
bool anyPixelWhere (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                return true;
    return false;
}

// Yellow and light grey exclude each other through blue, which must be below 120 here and above
// 120 there. The background, 16, 18, 24 in decimal, passes neither test.
bool isTitleYellow (juce::Colour c) { return c.getRed() > 150 && c.getGreen() > 120 && c.getBlue() < 120; }
bool isLightGrey (juce::Colour c) { return c.getRed() > 120 && c.getGreen() > 120 && c.getBlue() > 120; }
} // namespace

TEST (EditorCreation, FullEditorOpensAt1200By800)
{
    TAVOAudioProcessor processor;
    // createEditor hands ownership to the caller. Declared after the processor, the editor is
    // destroyed before it, as JUCE requires.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 800);
    // The fallback editor bears this title, so a different one shows that the real editor was
    // opened.
    EXPECT_NE (editor->getTitle(), "TAVO custom UI failed to open");
}

TEST (EditorCreation, FailingEditorFallsBackToAPlainEditorWithTheReason)
{
    // The lambdas do nothing but throw, so their return type has to be spelled out; it would
    // otherwise be deduced as void. For standard exceptions the reason is the text of what(),
    // whose wording for bad_alloc is up to the standard library. Any other thrown type has no text
    // to offer.
    const struct Case
    {
        const char* what;
        std::function<juce::AudioProcessorEditor*()> make;
        juce::String expectedDescription;
    } cases[] {
        { "standard exception", []() -> juce::AudioProcessorEditor* { throw std::runtime_error ("font cache missing"); },
          "Error: font cache missing" },
        { "standard exception family", []() -> juce::AudioProcessorEditor* { throw std::bad_alloc(); },
          "Error: std::bad_alloc" },
        { "anything else", []() -> juce::AudioProcessorEditor* { throw 42; }, "Error: unknown exception" },
    };

    TAVOAudioProcessor processor;
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (createEditorOrFallback (processor, c.make));
        ASSERT_NE (editor, nullptr) << c.what;
        EXPECT_EQ (editor->getWidth(), 760) << c.what;
        EXPECT_EQ (editor->getHeight(), 180) << c.what;
        EXPECT_EQ (editor->getTitle(), "TAVO custom UI failed to open") << c.what;
        EXPECT_EQ (editor->getDescription(), c.expectedDescription) << c.what;
        // The fallback has no child components; its texts are painted directly, which is why the
        // next tests look at pixels.
        EXPECT_EQ (editor->getNumChildComponents(), 0) << c.what;
    }
}

TEST (EditorCreation, FallbackEditorPaintsTitleAndReasonInItsColours)
{
    TAVOAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (
        createEditorOrFallback (processor, []() -> juce::AudioProcessorEditor* { throw std::runtime_error ("boom boom boom"); }));

    const auto image = paintComponent (*editor);
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff101218));
    // This is the last pixel of the 760 by 180 area, so the background reaches the far corner.
    EXPECT_EQ (image.getPixelAt (759, 179), juce::Colour (0xff101218));
    EXPECT_TRUE (anyPixelWhere (image, { 200, 0, 360, 42 }, isTitleYellow)) << "title";
    EXPECT_FALSE (anyPixelWhere (image, { 0, 44, 760, 136 }, isTitleYellow)) << "title stays in its band";
    EXPECT_TRUE (anyPixelWhere (image, { 18, 48, 200, 20 }, isLightGrey)) << "error text";
    EXPECT_TRUE (anyPixelWhere (image, { 18, 130, 60, 26 }, isLightGrey)) << "log line";
}

TEST (EditorCreation, TinyFallbackEditorStillPaints)
{
    TAVOAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (
        createEditorOrFallback (processor, []() -> juce::AudioProcessorEditor* { throw 1; }));
    editor->setSize (20, 20);

    const auto image = paintComponent (*editor);
    // The lower texts get empty rectangles: nothing light is drawn below the title band.
    EXPECT_FALSE (anyPixelWhere (image, image.getBounds(), isLightGrey));
    EXPECT_EQ (image.getPixelAt (0, 19).withAlpha (1.0f).getRed(), juce::Colour (0xff101218).getRed());
}
