#pragma once

namespace Reelplot {

/// The memory screen, as the memory manager opens and closes it. The menus implement it and the app connects it
/// through `Port<MemoryScreen>`; while it is not connected, the memory manager has no screen to show.
class MemoryScreen {
public:
    virtual ~MemoryScreen() = default;

    /// The screen's object is active.
    virtual bool IsScreenActive() = 0;
    virtual void SetScreenActive(bool active) = 0;
    /// Builds the screen's lists afresh.
    virtual void Initialize() = 0;
    virtual void OpenMemoryUI() = 0;
    virtual void CloseMemoryUI() = 0;
};

}  // namespace Reelplot
