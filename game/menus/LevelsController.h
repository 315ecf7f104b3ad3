// LevelsController: one theme's panel of level buttons on the level-selection screen; every game
// scene carries three (themes 0, 1, 2). It shows which levels of its theme are open from the
// theme's progress key, flashes the button of the highest open level, and a press on an open
// level stores the level and the theme and loads the theme's scene, which opens on the garage.
//
//   awake()        created with the panel (the first time the level selection opens): the
//                  buttons get their pictures, labels and interactable state from the store.
//                  With nothing played or chosen yet (a first launch), only level 0 opens and
//                  ThemeProgress::startFresh() stores the first theme's level 0.
//   fixedUpdate()  Flash(): the highest open button turns between its lit face (glowImgs) and
//                  its open one every delay + 1 fixed steps, so it stops with the time scale at 0.
//
// A stored progress value past the panel's last button opens every button, one below 0 opens
// level 0 only; the flash goes to the highest button that is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace nj {

class Button;

class LevelsController : public Component {
public:
    std::vector<Weak<Button>> levelsList; ///< entry i starts level i; each has a child "Text" for its label
    Sprite lockImages;                    ///< a closed level's button face
    Sprite unlockImages;                  ///< an open level's button face
    Sprite glowImgs;                      ///< the flashing level's lit face
    Weak<SceneObject> loadingPanel;       ///< shown when a level is chosen, until the scene switches
    int delay = 40;                       ///< fixed steps between flash changes, less one; >= 0
    int currentThemeNo = 0;               ///< this panel's theme, 0 to 2

    /// The highest open level: the button that flashes.
    int currentLevel() const { return currentLevel_; }

    void openLevelSelection(int arg);
    void startLevel(int levelno);
    void chooseForest(int levelnum);
    void chooseCanyon(int levelnum);
    void unlockAllLevels();
    void Flash();

    void awake() override;
    void fixedUpdate() override;

    static void describe(TypeInfo<LevelsController>& t);

private:
    void close(Button& button);
    void open(Button& button);

    int counter_ = 0;     ///< fixed steps since the last flash change
    bool toggle_ = false; ///< flash phase
    int currentLevel_ = 0;
};

} // namespace nj
