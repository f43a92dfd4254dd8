#pragma once

#include <string>
#include <vector>

namespace Reelplot {

/// Where the AI dialog service sends the story next, and why.
struct AIDialogDecisionPayload {
    std::string nextNodeId;
    std::vector<std::string> reasonCodes;

    template <class Fields>
    void Describe(Fields& f) {
        f("next_node_id", nextNodeId);
        f("reason_codes", reasonCodes);
    }
};

/// The decoded answer of the AI dialog service to one line that the player typed.
struct AIDialogDecideResult {
    std::string replyText;
    /// The speaker's display name.
    std::string characterName;
    std::string emotion;
    std::string intent;
    std::string trace_id;
    AIDialogDecisionPayload decision;

    template <class Fields>
    void Describe(Fields& f) {
        f("reply_text", replyText);
        f("character_name", characterName);
        f("emotion", emotion);
        f("intent", intent);
        f("trace_id", trace_id);
        f("decision", decision);
    }
};

}  // namespace Reelplot
