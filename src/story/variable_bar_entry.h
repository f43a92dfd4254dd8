#pragma once

#include <string>

namespace Reelplot {

/// One variable bar that a video node shows or closes.
struct VariableBarEntry {
    /// The variable the bar shows; also the bar's key.
    std::string variableName;
    /// A hash sign and six hexadecimal RGB digits.
    std::string variableBarColor = "#ffffff";
    /// "下" puts the bar at the bottom, anything else at the top.
    std::string variableBarPosition = "上";
    float offsetX = 0;
    float offsetY = 0;
    float widthScale = 1;
    float heightScale = 1;
    float rotationDeg = 0;
    /// "activate" shows the bar, "close" removes it.
    std::string barAction = "activate";
    /// The bar's maximum as text; empty for the variable's own maximum.
    std::string maxValueOverride;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("variableBarColor", variableBarColor);
        f("variableBarPosition", variableBarPosition);
        f("offsetX", offsetX);
        f("offsetY", offsetY);
        f("widthScale", widthScale);
        f("heightScale", heightScale);
        f("rotationDeg", rotationDeg);
        f("barAction", barAction);
        f("maxValueOverride", maxValueOverride);
    }
};

}  // namespace Reelplot
