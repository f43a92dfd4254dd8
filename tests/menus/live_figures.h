/*
 * Reads five engine-wide counts when an object is constructed, so a test takes one snapshot, acts,
 * and compares it with a second.
 */
#pragma once

#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

#include <ostream>
#include <tuple>

namespace Reelplot::Testing {

/// What the driver reports as `live`: what a screen opened and closed again must leave as it found.
struct LiveFigures {
    // The initialisers read the counters anew for each object, so construct it exactly when the
    // figures are wanted.
    int objects = Engine::SceneObjects::ObjectCount();
    int textures = Engine::LiveTextureCount();
    int renderTextures = Engine::LiveRenderTextureCount();
    int routines = Engine::RoutineScheduler::Count();
    int decoders = Engine::LiveVideoDecoderCount();

    bool operator==(const LiveFigures& other) const {
        return std::tie(objects, textures, renderTextures, routines, decoders) ==
               std::tie(other.objects, other.textures, other.renderTextures, other.routines, other.decoders);
    }
    // Lets a failed EXPECT_EQ print both snapshots, which shows the figure that moved.
    friend std::ostream& operator<<(std::ostream& out, const LiveFigures& figures) {
        return out << figures.objects << " objects, " << figures.textures << " textures, " << figures.renderTextures
                   << " render textures, " << figures.routines << " routines, " << figures.decoders << " decoders";
    }
};

}  // namespace Reelplot::Testing
