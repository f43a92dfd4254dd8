#pragma once

#include "engine/base/vector2.h"
#include "engine/json/json_record.h"

#include <string_view>

namespace Reelplot {

/// The fields of a 2D vector as documents write it, {"x": 1, "y": 2}, for readers and writers that know records.
struct Vector2Fields {
    Engine::Vector2* vector = nullptr;

    template <class Fields>
    void Describe(Fields& f) {
        f("x", vector->x);
        f("y", vector->y);
    }
};

/// Lists a 2D vector field. The vector is a value, not a record: null is refused rather than read as (0, 0).
template <class Fields>
void DescribeVector2(Fields& f, std::string_view key, Engine::Vector2& vector) {
    f.Custom(
        key,
        [&vector](auto& reader, const auto& value) {
            if (!value.is_object()) {
                reader.Reject(value, "a 2D vector");
                return;
            }
            Vector2Fields fields{&vector};
            reader.Read(value, fields);
        },
        [&vector] {
            Engine::Vector2 copy = vector;
            return Engine::WriteRecord(Vector2Fields{&copy});
        });
}

}  // namespace Reelplot
