#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

/// A plain record for the JSON trial.
struct TestJson {
    std::string message;

    template <class Fields>
    void Describe(Fields& f) {
        f("message", message);
    }
};

/// Writes a record as JSON text and reads it back, once, when it first runs.
class JsonTest : public Component {
public:
    void Start() override;
};

}  // namespace Reelplot
