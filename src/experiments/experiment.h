// What the four experiment screens share: a set-up picture with hot zones whose
// part names light under the pointer, lists read from files at every opening,
// the navigation row and, on two of them, precautions with red arrows.
#pragma once

#include "shell/screen.h"

#include <QString>
#include <vector>

namespace experiments {

// One hot zone Image2(i) and its part-name label Label2(i), as the screen's
// table gives them (twips of the client area).
struct Zone {
    const char* name;  // the caption of Label2(i)
    int left, top, width, height;
    int labelLeft, labelTop, labelWidth, labelHeight;
    const char* picture = nullptr;  // a zone that shows a picture of its own
};

// Part-name labels: white on red, centred, hidden until their zone lights.
// font {} is the screen's font.
shell::ControlDef partLabel(const std::vector<Zone>& zones, int i, shell::Font font);
shell::ControlDef zoneBox(const std::vector<Zone>& zones, int i);
// The labels Label2(n-1) … Label2(0), in that stacking order.
void addPartLabels(std::vector<shell::ControlDef>& rows, const std::vector<Zone>& zones, shell::Font font);
// The zones in the given stacking order, topmost first.
void addZones(std::vector<shell::ControlDef>& rows, const std::vector<Zone>& zones, const std::vector<int>& order);

// A button of the navigation row, which switches to its target.
struct Link {
    const char* button;  // "Command2"
    shell::ScreenId target;
    int tab;
};

// The texts its lists show are in data/layout.h.
struct Setup {
    int arrows = 0;              // precaution arrows Image3(0) … Image3(arrows-1); 0: no precautions
    std::vector<Link> links;     // the navigation row, left to right
};

// The list that shows the screen's k-th text (data::experimentTexts).
const char* listName(size_t k);
// The navigation row's buttons, made from the links; font {} is the screen's font.
void addNavigation(std::vector<shell::ControlDef>& rows, const Setup& setup, shell::Font font);

class Experiment : public shell::Screen {
public:
    Experiment(shell::App& app, shell::ScreenId id, shell::ScreenDesign design, Setup setup);

    int litIndex() const { return LitIndex; }
    bool precautionScreen() const { return setup_.arrows > 0; }

protected:
    void load() override;
    void click(shell::Control& c) override;
    void mouseMove(shell::Control& c) override;
    void backgroundMouseMove() override { Leave(); }

    void FillLists();
    void ShowHover();
    void Leave();
    void ShowPrecautions();
    void HidePrecautions();

    int HoverIndex = 0;
    int LitIndex = -1;

private:
    Setup setup_;
};

}  // namespace experiments
