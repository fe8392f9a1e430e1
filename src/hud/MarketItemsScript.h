#pragma once
// The market computer's screen: the catalogue page that lists as many products as the licence
// bought allows, each a BuyButton entry; the cart of CartItem lines with its total and the buy
// button, which buys box by box through the HUD's deliveries; the licence page; the furniture
// page of racks; the balance and the money-added pop-up. The screen rebuilds every time it is
// shown, so a cart never outlives it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {
class Prefab;
class Text;
}  // namespace eng
class ProductLIst;

class MarketItemsScript : public eng::Component {
    ENGINE_CLASS(MarketItemsScript)
public:
    static inline eng::Ref<MarketItemsScript> instance;

    using Obj = eng::Ref<eng::GameObject>;
    using Label = eng::Ref<eng::Text>;

    /// Entries listed for each "LicenceLevel" 0 to 8; any other level lists none.
    static constexpr int kListedByLicence[] = {7, 20, 30, 40, 50, 60, 70, 80, 90};

    // Fields in the game's order; widgets and templates are set by the scene.
    Obj shopBtnsParent, productsPanel, furniturePanel, licencePanel, cartPanel, mainMarketPanel;
    Obj mainShopBtnHighlighter, mainLicenceBtnHighlighter, productBtnHighlighter, furnitureBtnHighlighter,
        licenceBtnHighlighter;
    const eng::Prefab* productItemTemplate = nullptr;
    Obj productItemTransform;
    std::vector<Obj> productItemsList;
    const eng::Prefab* cartItemTemplate = nullptr;
    std::vector<Obj> cartItemsList;
    Obj cartItemTransform;
    Label cartTotalPriceText;
    float cartTotalPrice = 0;
    /// Index = licence number; each has a button, an image and a label as its first child.
    std::vector<Obj> buyLicenceBtns;
    std::vector<Obj> licenceBtnHighlighetrs;
    std::vector<int> licencePrices;
    Label cashText;
    Obj addMoneyAnimObj;
    Label addMoneyTxt;

    /// A second screen destroys its object; the first stays the instance.
    void Awake() override;
    /// Empties the cart, rebuilds the catalogue page, marks owned licences, opens the products
    /// page and redraws the balance.
    void OnEnable() override;
    /// The first showing ends the first-play hint at the laptop.
    void Start() override;

    // Pages.
    void OpenProductPanel();
    void OpenFurniturePanel();
    void OpenLicencePanel();
    void TurnOffAllHighlighters();
    void TurnOffAllPanels();
    void CloseMarketPlace();

    // The catalogue page.
    /// One entry for each of the first catalogue products the licence level lists.
    void UpdateProductList();
    void ClearProductItems();

    // The cart.
    void AddToCartItems(std::string itemName, const eng::Prefab* productTemplate, float itemOrgPrice, float itemPrice,
                        int itemQuantity);
    void UpdateCartTotalPrice(float itemPrice);
    float GetTotalCartPrice() const { return cartTotalPrice; }
    void ClearCartItems();
    /// Buys the cart when it holds a line and its total is below the balance.
    void BuyFromCart();
    /// Buys every box of every line in order, each a paid delivery; a box the balance no
    /// longer covers is neither paid, counted nor shown in the pop-up.
    void BUYYY();

    // Licences.
    void CheckForUnlockedLicence();
    /// Buys licence no when the balance reaches its price; it becomes the licence level.
    void BuyLicence(int no);

    // Balance.
    void UpdateCashText();
    void ShowMarketAddMoneyAnim(int text);
    void HideAddMoney();

    /// Logs each disagreement between licencePrices, buyLicenceBtns and licenceBtnHighlighetrs
    /// (one entry per licence in each) and whether licence 0 is free; true when they agree.
    bool CheckLicenceTables() const;

    /// The product catalogue the market lists and prices from (the hub's, else the HUD's).
    static const ProductLIst* Catalogue();

    static void Reflect(eng::MethodTable& m);

private:
    static void Show(const Obj& o, bool on);
};
