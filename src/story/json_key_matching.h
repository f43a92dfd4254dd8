#pragma once

#include "engine/json/json.h"
#include "engine/json/json_record.h"
#include "engine/text/letter_case.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

// Documents written by hand spell keys loosely ("DefaultValue" for "defaultValue"). Before such a document is read
// into records, each key that matches no field exactly but one field ignoring case is renamed to that field, in
// nested records and lists of records too.

template <class Record>
void MatchKeysToFields(Json& object);

namespace KeyMatching {

template <class T>
struct KeyMatchingOf {
    static void Match(Json& value) {
        if constexpr (JsonRecord<T> && std::is_default_constructible_v<T>) {
            if (value.is_object())
                MatchKeysToFields<T>(value);
        }
    }
};

template <class T>
struct KeyMatchingOf<std::optional<T>> : KeyMatchingOf<T> {};

template <class T>
struct KeyMatchingOf<std::unique_ptr<T>> : KeyMatchingOf<T> {};

template <class T>
struct KeyMatchingOf<std::vector<T>> {
    static void Match(Json& value) {
        if (value.is_array())
            for (Json& element : value)
                KeyMatchingOf<T>::Match(element);
    }
};

/// Walks a record's fields through its `Describe`, as the readers do.
class KeyMatcher {
public:
    explicit KeyMatcher(Json& object) : object(object) {}

    template <class T>
    void operator()(std::string_view key, T&) {
        if (Json* member = Member(key))
            KeyMatchingOf<T>::Match(*member);
    }

    template <class Read, class Write>
    void Custom(std::string_view key, const Read&, const Write&) {
        Member(key);
    }

private:
    /// The member for the field, renamed to it when its key only matched ignoring case.
    Json* Member(std::string_view key) {
        const std::string field(key);
        if (object.contains(field))
            return &object[field];
        for (auto item = object.begin(); item != object.end(); ++item) {
            if (!EqualsIgnoreCase(item.key(), field))
                continue;
            Json value = std::move(item.value());
            object.erase(item);
            object[field] = std::move(value);
            return &object[field];
        }
        return nullptr;
    }

    Json& object;
};

}  // namespace KeyMatching

template <class Record>
void MatchKeysToFields(Json& object) {
    Record fields{};
    KeyMatching::KeyMatcher matcher(object);
    fields.Describe(matcher);
}

/// The same over a list of records.
template <class Record>
void MatchKeysToFieldsInList(Json& list) {
    KeyMatching::KeyMatchingOf<std::vector<Record>>::Match(list);
}

}  // namespace Reelplot
