#pragma once

#include <vector>

#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
}

namespace Scenes {

class EventGraphicItem;

// The CG gallery: the game's event graphics as thumbnails, ten to a page in the order of the game
// database's special_eventgraphic rows, with the opening and ending movies in two fixed places of the
// first page. An open picture opens in the CG viewer, an open movie plays. The gallery also awards its
// two completion rewards: "complete" once every picture has been seen, and the bonus picture once
// every other entry has been.
class SpecialGraphicScene : public Scene {
public:
    static constexpr int kItemsPerPage = 10;
    static constexpr const char* kLayoutName = "SP_Graphic";
    static constexpr const char* kItemPlace = "sp_gallery_item%02d";
    static constexpr const char* kMoviePlace = "sp_gallery_movie%02d";
    static constexpr const char* kPageButton = "sp_gallery_%02d";
    static constexpr const char* kPreviousButton = "save_load_left";
    static constexpr const char* kNextButton = "save_load_down";
    static constexpr const char* kCaption = "sp_gallery_txt";
    static constexpr const char* kOpeningMovie = "FF_OP";
    static constexpr const char* kEndingMovie = "FF_ED";

    SpecialGraphicScene() = default;
    ~SpecialGraphicScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnActivate() override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // With n rows: 1 page for 0 to 10 rows, 2 for 11 to 20, ...; 0 when the table cannot be read.
    static int CountPages();
    // Awards the bonus picture once every other entry has been seen.
    static void UnlockBonusGraphic();
    void BindPageButtons();
    void ShowPage(int page);
    void ClearItems();

    void OnPageButton(Controls::Control* sender);
    void OnPreviousPage(Controls::Control* sender);
    void OnNextPage(Controls::Control* sender);
    void OnItemDecided(Controls::Control* sender);

    std::vector<EventGraphicItem*> items;  // owned
    int pageCount = 0;
    int currentPage = -1;
    int moviePlayed = 0;
};

}  // namespace Scenes
