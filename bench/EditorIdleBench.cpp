// Prints the message thread's CPU load while the editor sits idle on each page, first with no
// audio, then with noise rendered in real time on an audio thread of its own, then once that audio
// has stopped (the displays hold its last picture). Run by hand under a
// display; shared CI machines would only measure their neighbours.
// Usage: tavo_editor_bench [seconds per page, default 3] [view name: measure that view alone]
//        tavo_editor_bench --opening [times, default 10]: the CPU time of opening the editor
//        tavo_editor_bench --paints [seconds, default 3] [view, default filter-morph]: what paints there
//        with audio running, how often, at what cost, and how much of what it paints changed; the
//        view is any the render tool names (pages, layout states, sub-pages) or wizard-source

#include "tools/editor-host/DesktopEditorHost.h"
#include "tools/editor-host/EditorViews.h"
#include "tools/editor-host/MessagePump.h"
#include "core/FilterModelCatalogue.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/kelo/performance/FilterResponseCurves.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/SoundWizardSession.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include <time.h>

namespace
{
using tavo::tools::DesktopEditorHost;
using tavo::tools::pumpMessages;

constexpr double budgetPercent = 3.0;
constexpr int settleAfterOpeningMs = 1000;
constexpr int settleAfterViewMs = 500;

// CPU time the calling thread has used, in seconds, to the nanosecond: a single paint is timed with it.
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

// Renders noise through the processor block by block, paced to the wall clock as an audio
// device would, from the moment it is made until it is destroyed.
class RealtimeAudioThread
{
public:
    explicit RealtimeAudioThread (DesktopEditorHost& hostToRender)
        : host (hostToRender), thread ([this] { run(); })
    {
    }

    ~RealtimeAudioThread()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        using clock = std::chrono::steady_clock;
        const auto blockPeriod = std::chrono::duration_cast<clock::duration> (
            std::chrono::duration<double> (DesktopEditorHost::blockSize / DesktopEditorHost::sampleRate));

        auto due = clock::now();
        while (running)
        {
            host.renderNextBlock();
            due += blockPeriod;
            std::this_thread::sleep_until (due);
        }
    }

    DesktopEditorHost& host;
    std::atomic<bool> running { true };
    std::thread thread;
};

// The message thread's CPU time over an idle period on the current page, as a share of one core;
// not inlined, so that a profiler can collect the idle periods alone (valgrind --toggle-collect).
[[gnu::noinline]] double idleLoadPercent (double seconds)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    pumpMessages ((int) (seconds * 1000.0));
    const double cpu = threadCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
    return wall > 0.0 ? 100.0 * cpu / wall : 0.0;
}

// A call whose result goes through this is no tail call: a profiler sees its caller return.
[[gnu::noipa]] double notTailCalled (double value) { return value; }

// The same in a function of its own for each audio period, so that a profiler can collect one
// period alone (valgrind --toggle-collect='*idleLoadAfterAudio*').
[[gnu::noipa]] double idleLoadWithoutAudio (double seconds) { return notTailCalled (idleLoadPercent (seconds)); }
[[gnu::noipa]] double idleLoadWithAudio (double seconds) { return notTailCalled (idleLoadPercent (seconds)); }
[[gnu::noipa]] double idleLoadAfterAudio (double seconds) { return notTailCalled (idleLoadPercent (seconds)); }

double periodLoadPercent (const juce::String& audioName, double seconds)
{
    if (audioName == "none")
        return idleLoadWithoutAudio (seconds);
    return audioName == "realtime" ? idleLoadWithAudio (seconds) : idleLoadAfterAudio (seconds);
}

// The same while the Sound Wizard is open, in functions of their own so that a profiler can
// collect those periods alone (valgrind --toggle-collect='*wizardIdleAfterAudio*').
[[gnu::noipa]] double wizardIdleWithoutAudio (double seconds) { return notTailCalled (idleLoadPercent (seconds)); }
[[gnu::noipa]] double wizardIdleWithAudio (double seconds) { return notTailCalled (idleLoadPercent (seconds)); }
[[gnu::noipa]] double wizardIdleAfterAudio (double seconds) { return notTailCalled (idleLoadPercent (seconds)); }

[[gnu::noinline]] double wizardIdleLoadPercent (const juce::String& audioName, double seconds)
{
    if (audioName == "none")
        return wizardIdleWithoutAudio (seconds);
    return audioName == "realtime" ? wizardIdleWithAudio (seconds) : wizardIdleAfterAudio (seconds);
}

// The standard Sound Wizard open over the editor on its first step, "Source", as the editor opens
// it (a modal window of its own); the wizard's own timer repaints its live guide card.
tavo::ui::SoundWizardComponent* openWizardOnSource (TAVOAudioProcessorEditor& editor)
{
    EditorTestAccess::openSoundWizard (editor, false);
    auto& session = EditorTestAccess::soundWizardSession (editor);
    auto* window = session != nullptr ? session->getWindow() : nullptr;
    auto* wizard = window != nullptr ? dynamic_cast<tavo::ui::SoundWizardComponent*> (window->getContentComponent()) : nullptr;
    if (wizard != nullptr)
        wizard->goToStep (0);
    return wizard;
}

// What the filter response display costs on the message thread: measuring all eight corners
// (a model or control change) and re-blending them (a morph move).
void printResponseCosts()
{
    kelo::ui::FilterResponseCurves curves;
    kelo::ui::FilterResponseCurves::Inputs inputs;
    inputs.cornerCount = 8;
    inputs.x = inputs.y = inputs.z = 0.5f;
    inputs.curveA.fill (0.5f);
    inputs.curveB.fill (0.5f);
    for (int k = 0; k < 8; ++k)
        inputs.models[(size_t) k] = (k * 11) % (int) getModelCatalogue().size();

    constexpr int rounds = 20;
    auto timeMs = [] (auto&& step)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i)
            step (i);
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count() / rounds;
    };

    const auto measureMs = timeMs ([&] (int i)
    {
        inputs.controls.cutoffHz = 800.0f + (float) i;   // a control change measures every corner again
        curves.update (inputs);
    });
    const auto blendMs = timeMs ([&] (int i)
    {
        inputs.x = 0.3f + 0.01f * (float) i;   // a morph move only re-blends
        curves.update (inputs);
    });

    std::printf ("\nfilter response, 8 corners, 120 points: measurement %.2f ms, re-blend %.4f ms\n", measureMs, blendMs);
}

// The message thread's CPU time of opening the editor, several times over one processor: making
// it and putting it on the desktop, then the first second of its messages (first paint, timers).
int measureOpening (int times)
{
    DesktopEditorHost host;
    std::printf ("TAVO editor opening: message-thread CPU time, ms\n%-8s %10s %12s %10s\n", "opening", "construct",
                 "first second", "total");

    std::vector<double> totals;
    for (int i = 0; i < times; ++i)
    {
        const double start = threadCpuSeconds();
        if (const auto error = host.openEditor(); error.isNotEmpty())
        {
            std::fprintf (stderr, "editor-bench: %s\n", error.toRawUTF8());
            return 1;
        }
        const double opened = threadCpuSeconds();
        pumpMessages (settleAfterOpeningMs);
        const double settled = threadCpuSeconds();
        host.closeEditor();
        pumpMessages (100);

        const double total = 1000.0 * (settled - start);
        totals.push_back (total);
        std::printf ("%-8d %10.1f %12.1f %10.1f\n", i + 1, 1000.0 * (opened - start), 1000.0 * (settled - opened), total);
        std::fflush (stdout);
    }
    std::sort (totals.begin(), totals.end());
    std::printf ("\nmedian total %.1f ms, least %.1f ms\n", totals[totals.size() / 2], totals.front());
    return 0;
}

// Which components paint while the editor idles on one view with audio running, how often, what
// the paints cost and how much of what they paint changed: the figures behind the idle load.
// Each component of the editor gets a stand-in cached image that paints it exactly as JUCE would
// and tallies its paints and the repaints asked of it (a parent's include its children's).
class PaintTally final : public juce::CachedComponentImage
{
public:
    struct Figures
    {
        juce::String name;
        juce::Rectangle<int> bounds;   // in the editor
        int paints = 0, unchanged = 0, wholeAsks = 0, partAsks = 0;
        double paintedPixels = 0.0, changedPixels = 0.0, askedPixels = 0.0, cpuSeconds = 0.0;
    };

    PaintTally (juce::Component& c, const juce::Component& editor, std::vector<PaintTally*>& registry,
                std::vector<Figures>& retiredFigures, bool comparePictures)
        : owner (c), all (registry), retired (retiredFigures), compare (comparePictures)
    {
        int status = 0;
        auto* demangled = abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status);
        figures.name = juce::String (status == 0 && demangled != nullptr ? demangled : typeid (c).name());
        std::free (demangled);
        if (c.getName().isNotEmpty())
            figures.name << " '" << c.getName() << "'";
        figures.bounds = editor.getLocalArea (&c, c.getLocalBounds());
        all.push_back (this);
    }

    ~PaintTally() override
    {
        retired.push_back (figures);
        all.erase (std::remove (all.begin(), all.end(), this), all.end());
    }

    const Figures& get() const { return figures; }

    void paint (juce::Graphics& g) override
    {
        if (snapshotting)
        {
            owner.paintEntireComponent (g, false);
            return;
        }
        const auto clip = g.getClipBounds();
        const auto start = threadCpuSeconds();
        const auto wall = juce::Time::getMillisecondCounterHiRes();
        if (depth == 0 && wall - lastTopPaintEndMs > 2.0)
            ++passes;   // a paint of the window of its own: its first top-level child
        ++depth;
        owner.paintEntireComponent (g, false);
        --depth;
        if (depth == 0)
            lastTopPaintEndMs = juce::Time::getMillisecondCounterHiRes();
        figures.cpuSeconds += threadCpuSeconds() - start;
        ++figures.paints;
        figures.paintedPixels += (double) clip.getWidth() * clip.getHeight();
        if (compare)
            comparePicture();
    }

    bool invalidateAll() override
    {
        ++figures.wholeAsks;
        figures.askedPixels += (double) owner.getWidth() * owner.getHeight();
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        ++figures.partAsks;
        figures.askedPixels += (double) area.getWidth() * area.getHeight();
        return true;
    }

    void releaseResources() override {}

    void reset() { figures = { figures.name, figures.bounds }; }

    static inline int passes = 0;

private:
    static inline int depth = 0;
    static inline double lastTopPaintEndMs = 0.0;

    // The component's whole picture against the one after its last paint: the bounds of what
    // differs, or nothing when the paint changed no pixel.
    void comparePicture()
    {
        const juce::ScopedValueSetter<bool> inSnapshot (snapshotting, true);
        auto picture = owner.createComponentSnapshot (owner.getLocalBounds(), true, 1.0f);
        if (lastPicture.isValid() && lastPicture.getBounds() == picture.getBounds())
        {
            const juce::Image::BitmapData a (lastPicture, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData b (picture, juce::Image::BitmapData::readOnly);
            juce::Rectangle<int> changed;
            for (int y = 0; y < picture.getHeight(); ++y)
            {
                const auto rowBytes = (size_t) (picture.getWidth() * a.pixelStride);
                if (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), rowBytes) == 0)
                    continue;
                for (int x = 0; x < picture.getWidth(); ++x)
                    if (std::memcmp (a.getPixelPointer (x, y), b.getPixelPointer (x, y), (size_t) a.pixelStride) != 0)
                        changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });
            }
            if (changed.isEmpty())
                ++figures.unchanged;
            figures.changedPixels += (double) changed.getWidth() * changed.getHeight();
        }
        lastPicture = picture;
    }

    static inline bool snapshotting = false;
    juce::Component& owner;
    std::vector<PaintTally*>& all;
    std::vector<Figures>& retired;
    const bool compare;
    Figures figures;
    juce::Image lastPicture;
};

void tallyComponents (juce::Component& c, const juce::Component& editor, std::vector<PaintTally*>& registry,
                      std::vector<PaintTally::Figures>& retired, bool compare)
{
    if (c.getCachedComponentImage() == nullptr)
        c.setCachedComponentImage (new PaintTally (c, editor, registry, retired, compare));
    for (auto* child : c.getChildren())
        tallyComponents (*child, editor, registry, retired, compare);
}

void untallyComponents (juce::Component& c)
{
    if (dynamic_cast<PaintTally*> (c.getCachedComponentImage()) != nullptr)
        c.setCachedComponentImage (nullptr);
    for (auto* child : c.getChildren())
        untallyComponents (*child);
}

// Opens the editor and lets it settle; false, after saying why, when it cannot open.
bool openAndSettle (DesktopEditorHost& host)
{
    if (const auto error = host.openEditor(); error.isNotEmpty())
    {
        std::fprintf (stderr, "editor-bench: %s\n", error.toRawUTF8());
        return false;
    }
    pumpMessages (settleAfterOpeningMs);
    return true;
}

int measurePaints (double seconds, const juce::String& viewName)
{
    DesktopEditorHost host;
    if (! openAndSettle (host))
        return 1;
    auto& editor = host.getEditor();

    // A page, a layout state, a sub-page, or the wizard's Source step over the first page, whose
    // own window is what is tallied then.
    const tavo::tools::EditorView* view = nullptr;
    const auto wizardView = viewName == "wizard-source";
    const auto findIn = [&] (const auto& views)
    {
        for (const auto& v : views)
            if (viewName == v.name)
                view = &v;
    };
    findIn (tavo::tools::editorViews);
    findIn (tavo::tools::layoutStateViews);
    findIn (tavo::tools::subPageViews);
    if (wizardView)
        view = &tavo::tools::editorViews.front();
    if (view == nullptr)
    {
        std::fprintf (stderr, "editor-bench: no view named %s\n", viewName.toRawUTF8());
        return 2;
    }
    view->reach (editor);
    juce::Component* tallied = &editor;
    tavo::ui::SoundWizardComponent* wizard = nullptr;
    if (wizardView)
    {
        pumpMessages (settleAfterViewMs);
        tallied = wizard = openWizardOnSource (editor);
        if (wizard == nullptr)
        {
            std::fprintf (stderr, "editor-bench: no wizard window\n");
            return 1;
        }
    }
    RealtimeAudioThread audio (host);
    pumpMessages (settleAfterViewMs);

    const auto ticks = seconds * 1000.0 / 33.0;
    for (const bool compare : { false, true })
    {
        std::vector<PaintTally*> registry;
        std::vector<PaintTally::Figures> figures;
        tallyComponents (*tallied, *tallied, registry, figures, compare);
        pumpMessages (settleAfterViewMs);   // a new cached image repaints its component
        for (auto* tally : registry)
            tally->reset();
        figures.clear();
        PaintTally::passes = 0;
        const auto cpuStart = threadCpuSeconds();
        pumpMessages ((int) (seconds * 1000.0));
        const auto cpu = threadCpuSeconds() - cpuStart;
        untallyComponents (*tallied);   // each tally leaves its figures as it goes

        std::sort (figures.begin(), figures.end(), [] (const auto& a, const auto& b) { return a.cpuSeconds > b.cpuSeconds; });
        std::printf ("\n%s with audio, %.1f s (about %.0f editor ticks), message thread %.2f %%, %d window paints%s\n",
                     wizardView ? "wizard-source" : view->name,
                     seconds, ticks, 100.0 * cpu / seconds, PaintTally::passes,
                     compare ? ", each paint's picture compared with the last" : "");
        std::printf ("%-58s %-20s %7s %7s %9s %7s %7s %11s %11s\n", "component", "bounds in editor", "paints", "per tick",
                     "ms/paint", "same", "asks", "painted px", "changed px");
        for (const auto& f : figures)
        {
            if (f.paints == 0)
                continue;
            const auto b = f.bounds;
            const auto boundsText = juce::String (b.getX()) + "," + juce::String (b.getY()) + " " + juce::String (b.getWidth()) + "x"
                                    + juce::String (b.getHeight());
            std::printf ("%-58.58s %-20s %7d %7.2f %9.3f %7s %7d %11.0f %11s\n", f.name.toRawUTF8(), boundsText.toRawUTF8(), f.paints,
                         f.paints / ticks, f.paints > 0 ? 1000.0 * f.cpuSeconds / f.paints : 0.0,
                         compare ? juce::String (f.unchanged).toRawUTF8() : "-", f.wholeAsks + f.partAsks,
                         f.paints > 0 ? f.paintedPixels / f.paints : 0.0,
                         compare && f.paints > 1 ? juce::String (f.changedPixels / (f.paints - 1), 0).toRawUTF8() : "-");
        }
    }
    if (wizard != nullptr)
        wizard->cancelWizard();
    return 0;
}

int measure (double secondsPerPage, const juce::String& onlyView)
{
    DesktopEditorHost host;
    if (! openAndSettle (host))
        return 1;
    auto& editor = host.getEditor();

    std::printf ("TAVO editor idle load: message-thread CPU time as a share of one core, %.1f s per page, %d x %d\n",
                 secondsPerPage, editor.getWidth(), editor.getHeight());
    std::printf ("budget: under %.0f %%\n\n", budgetPercent);
    std::printf ("%-20s %-10s %9s  %s\n", "page", "audio", "load", "budget");

    // The pages, then the phrase window open over MODULATORS: with audio running only its grid
    // may repaint, and only when the playhead or the output moved.
    std::vector<tavo::tools::EditorView> views (tavo::tools::editorViews.begin(), tavo::tools::editorViews.end());
    for (const auto& view : tavo::tools::layoutStateViews)
        if (juce::String (view.name) == "phrase-popup")
            views.push_back (view);

    int inside = 0, figures = 0;
    for (const char* const audioName : { "none", "realtime", "stopped" })
    {
        // Started after the processor was prepared, stopped before the editor goes.
        std::unique_ptr<RealtimeAudioThread> audio;
        if (juce::String (audioName) == "realtime")
            audio = std::make_unique<RealtimeAudioThread> (host);

        for (const auto& view : views)
        {
            if (onlyView.isNotEmpty() && onlyView != view.name)
                continue;
            view.reach (editor);
            pumpMessages (settleAfterViewMs);
            const double load = periodLoadPercent (audioName, secondsPerPage);
            const bool withinBudget = load < budgetPercent;
            inside += withinBudget ? 1 : 0;
            ++figures;
            std::printf ("%-20s %-10s %7.2f %%  %s\n", view.name, audioName, load,
                         withinBudget ? "inside" : "OVER");
            std::fflush (stdout);
        }
        tavo::tools::resetLayoutState (editor);

        // The Sound Wizard over the editor, on its Source step; cancelled afterwards, which
        // brings the sound from before it back.
        if (onlyView.isEmpty() || onlyView == "wizard-source")
        {
            // Over the first page, whose own figure comes first for comparison.
            const auto& page = tavo::tools::editorViews.front();
            page.reach (editor);
            pumpMessages (settleAfterViewMs);
            std::printf ("%-20s %-10s %7.2f %%  (the page under the wizard)\n", page.name, audioName,
                         idleLoadPercent (secondsPerPage));
            if (auto* wizard = openWizardOnSource (editor))
            {
                pumpMessages (settleAfterViewMs);
                const double load = wizardIdleLoadPercent (audioName, secondsPerPage);
                const bool withinBudget = load < budgetPercent;
                inside += withinBudget ? 1 : 0;
                ++figures;
                std::printf ("%-20s %-10s %7.2f %%  %s\n", "wizard-source", audioName, load,
                             withinBudget ? "inside" : "OVER");
                std::fflush (stdout);
                wizard->cancelWizard();
                pumpMessages (settleAfterViewMs);
            }
            else
            {
                std::printf ("%-20s %-10s  no wizard window\n", "wizard-source", audioName);
            }
        }
    }

    std::printf ("\n%d of %d figures inside the budget\n", inside, figures);
    printResponseCosts();
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    tavo::tools::prepareDesktop();
    juce::ScopedJuceInitialiser_GUI juceGui;

    if (argc > 1 && juce::String (argv[1]) == "--opening")
    {
        const int times = argc > 2 ? std::atoi (argv[2]) : 10;
        if (times < 1)
        {
            std::fprintf (stderr, "usage: tavo_editor_bench --opening [times, default 10]\n");
            return 2;
        }
        return measureOpening (times);
    }

    if (argc > 1 && juce::String (argv[1]) == "--paints")
    {
        const double seconds = argc > 2 ? std::atof (argv[2]) : 3.0;
        if (! (seconds > 0.0))
        {
            std::fprintf (stderr, "usage: tavo_editor_bench --paints [seconds, default 3] [view, default filter-morph]\n");
            return 2;
        }
        return measurePaints (seconds, argc > 3 ? juce::String (argv[3]) : juce::String ("filter-morph"));
    }

    const double secondsPerPage = argc > 1 ? std::atof (argv[1]) : 3.0;
    if (! (secondsPerPage > 0.0))
    {
        std::fprintf (stderr, "usage: tavo_editor_bench [seconds per page, default 3] [view name]\n");
        return 2;
    }
    return measure (secondsPerPage, argc > 2 ? juce::String (argv[2]) : juce::String());
}
