// Plays the real game on the sample's content with a shop of 200 items, in a headless window whose frames are not
// drawn, opens the shop, opens the category that holds them all, and drags its grid of cards up and down as a
// finger would. Each frame's time is taken without the drawing; the figure is the 99th percentile of those times,
// beside the 60 Hz frame budget: a figure inside the budget means 99 frames in 100 were.

#include "app/game_host.h"
#include "bench/game/game_start.h"
#include "bench/support/shop_catalogue.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_rect.h"
#include "shop/shop_controller.h"
#include "shop/shop_view.h"
#include "shop/shop_zone_display.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

namespace fs = std::filesystem;

constexpr const char* sampleFolder = REELPLOT_SAMPLE_FOLDER;
constexpr double frameBudgetMilliseconds = 1000.0 / 60;
constexpr int strokes = 12;
constexpr int framesPerStroke = 30;
/// After each stroke the grid glides on its inertia for this many frames.
constexpr int glideFrames = 30;

/// The sample's content with the large shop in place of its own, in a folder removed with it.
class ShopContent {
public:
    ShopContent() : folder(fs::temp_directory_path() / ("reelplot-shop-scroll-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(sampleFolder, folder / "content", fs::copy_options::recursive);
        std::ofstream(folder / "content/resources/GameProduceFiles/Configs/ShopData.json")
            << Bench::ShopCatalogueJson(200);
        fs::create_directories(folder / "data");
    }
    ShopContent(const ShopContent&) = delete;
    ShopContent& operator=(const ShopContent&) = delete;
    ~ShopContent() { fs::remove_all(folder); }

    std::string Content() const { return (folder / "content").string(); }
    std::string Data() const { return (folder / "data").string(); }

private:
    fs::path folder;
};

using Bench::Frames;

/// Opens the shop from its controller and the stall's page from its zone, as the taps would.
ScrollRect& OpenTheStall(GameHost& game) {
    ShopController* shop = FindObjectOfType<ShopController>(true);
    if (!shop)
        throw std::runtime_error("the scene has no shop");
    shop->OpenShop();
    Frames(game, 60);
    ShopZoneDisplay* zone = FindObjectOfType<ShopZoneDisplay>();
    if (!zone)
        throw std::runtime_error("the shop shows no zone");
    zone->OpenShopView();
    Frames(game, 120);  // The cards' faces load.
    ShopView* page = FindObjectOfType<ShopView>();
    if (!page || page->spawnedItems.size() != 200)
        throw std::runtime_error("the stall's page does not hold the 200 items");
    return *page->shopItemContainer->GetComponentInParent<ScrollRect>();
}

using Clock = std::chrono::steady_clock;

/// When the drawing of the current frame began and ended: hooks at the end of the layout step and after the
/// screen's own drawing, which the game added before.
struct DrawingTimes {
    Clock::time_point start;
    Clock::time_point end;
};

DrawingTimes& WatchDrawing() {
    static DrawingTimes times;
    FrameLoop::AddStep(FrameStep::Layout, [] { times.start = Clock::now(); });
    FrameLoop::AddStep(FrameStep::Draw, [] { times.end = Clock::now(); });
    return times;
}

struct Scrolled {
    /// Milliseconds of each frame of the strokes, the glides after them included, the drawing left out.
    std::vector<double> frames;
    /// How far the cards went, in canvas units, all frames together.
    double travel = 0;
};

Scrolled DragUpAndDown(GameHost& game, ScrollRect& grid, const DrawingTimes& drawing) {
    const std::array<Vector2, 4> corners = grid.Transform().ScreenCorners();
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const float reach = std::abs(corners[2].y - corners[0].y) * 0.35f;
    Scrolled scrolled;
    const RectTransform& content = *grid.Content();
    const auto timed = [&] {
        const float before = content.AnchoredPosition().y;
        const auto start = Clock::now();
        game.Frame();
        const auto whole = Clock::now() - start;
        const auto drawn = drawing.end > drawing.start ? drawing.end - drawing.start : Clock::duration::zero();
        scrolled.frames.push_back(std::chrono::duration<double, std::milli>(whole - drawn).count());
        scrolled.travel += std::abs(content.AnchoredPosition().y - before);
    };
    for (int stroke = 0; stroke < strokes; ++stroke) {
        // Up the list first, then back down.
        const float direction = stroke < strokes / 2 ? 1.0f : -1.0f;
        const Vector2 from = centre - Vector2{0, direction * reach};
        const Vector2 to = centre + Vector2{0, direction * reach};
        InputInjection::PointerMove(from);
        InputInjection::PointerDown(from);
        timed();
        for (int step = 1; step <= framesPerStroke; ++step) {
            InputInjection::PointerMove(Vector2::Lerp(from, to, static_cast<float>(step) / framesPerStroke));
            timed();
        }
        InputInjection::PointerUp(to);
        for (int frame = 0; frame < glideFrames; ++frame)
            timed();
    }
    return scrolled;
}

void ShopScroll(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        ShopContent content;
        const std::unique_ptr<GameHost> host = Bench::StartGame(content.Content(), content.Data());
        GameHost& game = *host;
        const DrawingTimes& drawing = WatchDrawing();
        game.Start();
        Frames(game, 180);
        ScrollRect& grid = OpenTheStall(game);
        Scrolled scrolled = DragUpAndDown(game, grid, drawing);
        std::vector<double>& frames = scrolled.frames;
        std::sort(frames.begin(), frames.end());
        const double percentile = frames[static_cast<std::size_t>(std::ceil(frames.size() * 0.99)) - 1];
        const auto inBudget =
            std::count_if(frames.begin(), frames.end(), [](double frame) { return frame <= frameBudgetMilliseconds; });
        state.SetIterationTime(percentile / 1000);
        state.counters["reference"] = frameBudgetMilliseconds;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["in_budget_percent"] =
            100.0 * static_cast<double>(inBudget) / static_cast<double>(frames.size());
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["worst_ms"] = frames.back();
        state.counters["travel"] = scrolled.travel;
        game.Quit();
    }
}

BENCHMARK(ShopScroll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot
