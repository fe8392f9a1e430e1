#pragma once
// The market computer's screen, built on the HUD's shopPanel with the market component on it:
// the balance and the close button, the page tabs (products, racks, licences) with their
// highlights, the scrolling grid of catalogue entries beside the cart, the rack page, the
// licence page and the deliveries row; and the templates its entries and cart lines are made
// from. Authored at 1280 x 720 like the HUD; the screen spans the whole canvas, so 4:3 gives it
// more rows of entries and a wide phone more columns.

namespace eng {
class Engine;
class Image;
}  // namespace eng
class UIManager;

namespace content {

/// Template names of a catalogue entry and a cart line.
inline constexpr const char* kProductItemTemplate = "productItem";
inline constexpr const char* kCartItemTemplate = "cartItem";
/// What each licence costs, licence 0 (owned from the start) to 8.
inline constexpr int kLicencePrices[] = {0, 150, 400, 800, 1500, 2500, 4000, 6000, 9000};
/// The racks the rack page unlocks, by rack number.
inline constexpr const char* kRackTitles[] = {"GROCERY RACK",   "FRUIT RACK",   "FRIDGE",   "FREEZER",
                                              "GROCERY RACK 2", "FRUIT RACK 2", "FRIDGE 2", "FREEZER 2"};

/// Registers the entry and cart line templates.
void RegisterMarketTemplates(eng::Engine& e);
/// Builds the screen inside shopPanel and binds the market's fields and the HUD's market ones.
void BuildMarket(eng::Engine& e, UIManager& ui, eng::Image& shopPanel);

}  // namespace content
