/*
 * Holds the product rows in one constant table and gives access to it in two ways: as a view of
 * the whole table in its authored order, or as a pointer to a single row found by template name.
 * Nothing is copied or built at run time, so both ways lead to the same row objects. Position
 * carries meaning: inserting a row in the licence 0 block would push Bread from index 6 to 7, out
 * of the first seven, so the list counts must change with it. Units per box should match a carton
 * size (6, 8, 12, 16 or 24), since a row with 10 would get the 12-slot carton.
 */
#include "content/CatalogueData.h"

namespace {

// name, title, cost, market, sale, shelf, units per box, licence, shape, size, colour, accent.
// Sale prices sit above cost and within the price slider (up to 1.25 x market).
const ProductSpec kProducts[] = {
    // Licence 0.
    {"Cereal", "Corn Flakes", 2.10f, 3.20f, 3.49f, ShelfType::dry, 12, 0, PrimitiveShape::box, {0.19f, 0.27f, 0.07f}, {0.95f, 0.72f, 0.15f}, {0.85f, 0.15f, 0.12f}},
    {"Pasta", "Spaghetti", 0.80f, 1.30f, 1.39f, ShelfType::dry, 16, 0, PrimitiveShape::box, {0.07f, 0.26f, 0.04f}, {0.2f, 0.35f, 0.75f}, {0.96f, 0.85f, 0.45f}},
    {"Rice", "White Rice 1kg", 1.20f, 1.90f, 1.99f, ShelfType::dry, 12, 0, PrimitiveShape::box, {0.14f, 0.2f, 0.06f}, {0.96f, 0.95f, 0.9f}, {0.15f, 0.55f, 0.3f}},
    {"Chips", "Potato Chips", 1.00f, 1.60f, 1.79f, ShelfType::dry, 12, 0, PrimitiveShape::box, {0.18f, 0.25f, 0.07f}, {0.98f, 0.82f, 0.1f}, {0.85f, 0.1f, 0.1f}},
    {"Cookies", "Choc Chip Cookies", 1.30f, 2.10f, 2.29f, ShelfType::dry, 16, 0, PrimitiveShape::cylinder, {0.07f, 0.2f, 0.07f}, {0.45f, 0.27f, 0.12f}, {0.2f, 0.4f, 0.8f}},
    {"Cola", "Cola Can", 0.40f, 0.80f, 0.89f, ShelfType::dry, 24, 0, PrimitiveShape::cylinder, {0.066f, 0.122f, 0.066f}, {0.8f, 0.06f, 0.08f}, {0.95f, 0.95f, 0.95f}},
    {"Bread", "Sliced Bread", 1.10f, 1.80f, 1.99f, ShelfType::dry, 8, 0, PrimitiveShape::box, {0.12f, 0.12f, 0.26f}, {0.86f, 0.66f, 0.38f}, {0.95f, 0.9f, 0.8f}},
    // Licence 1.
    {"Tomato", "Tomatoes", 0.30f, 0.55f, 0.59f, ShelfType::veg, 24, 1, PrimitiveShape::sphere, {0.07f, 0.07f, 0.07f}, {0.88f, 0.14f, 0.1f}, {0.2f, 0.55f, 0.15f}},
    {"Apple", "Red Apples", 0.35f, 0.60f, 0.65f, ShelfType::veg, 24, 1, PrimitiveShape::sphere, {0.075f, 0.075f, 0.075f}, {0.78f, 0.1f, 0.12f}, {0.45f, 0.3f, 0.1f}},
    {"Banana", "Bananas", 0.25f, 0.45f, 0.49f, ShelfType::veg, 24, 1, PrimitiveShape::capsule, {0.04f, 0.19f, 0.04f}, {0.98f, 0.86f, 0.2f}, {0.45f, 0.35f, 0.1f}},
    {"Potato", "Potatoes", 0.20f, 0.40f, 0.45f, ShelfType::veg, 24, 1, PrimitiveShape::sphere, {0.07f, 0.07f, 0.07f}, {0.7f, 0.55f, 0.32f}, {0.55f, 0.4f, 0.22f}},
    {"Onion", "Onions", 0.20f, 0.38f, 0.42f, ShelfType::veg, 24, 1, PrimitiveShape::sphere, {0.065f, 0.065f, 0.065f}, {0.8f, 0.58f, 0.25f}, {0.95f, 0.9f, 0.8f}},
    {"Carrot", "Carrots", 0.15f, 0.30f, 0.35f, ShelfType::veg, 24, 1, PrimitiveShape::capsule, {0.03f, 0.17f, 0.03f}, {0.96f, 0.5f, 0.08f}, {0.25f, 0.6f, 0.15f}},
    {"Orange", "Oranges", 0.35f, 0.60f, 0.69f, ShelfType::veg, 24, 1, PrimitiveShape::sphere, {0.08f, 0.08f, 0.08f}, {0.98f, 0.55f, 0.05f}, {0.3f, 0.55f, 0.15f}},
    {"Lemon", "Lemons", 0.30f, 0.50f, 0.55f, ShelfType::veg, 24, 1, PrimitiveShape::sphere, {0.06f, 0.06f, 0.06f}, {0.98f, 0.92f, 0.25f}, {0.35f, 0.6f, 0.15f}},
    {"Water", "Still Water 1.5L", 0.35f, 0.70f, 0.79f, ShelfType::dry, 12, 1, PrimitiveShape::cylinder, {0.09f, 0.32f, 0.09f}, {0.55f, 0.78f, 0.95f}, {0.15f, 0.35f, 0.8f}},
    {"Ketchup", "Tomato Ketchup", 1.10f, 1.80f, 1.99f, ShelfType::dry, 12, 1, PrimitiveShape::cylinder, {0.07f, 0.2f, 0.07f}, {0.78f, 0.08f, 0.06f}, {0.95f, 0.95f, 0.95f}},
    {"Coffee", "Ground Coffee", 3.20f, 4.80f, 5.29f, ShelfType::dry, 12, 1, PrimitiveShape::box, {0.1f, 0.18f, 0.07f}, {0.3f, 0.18f, 0.1f}, {0.85f, 0.7f, 0.3f}},
    {"Tea", "Black Tea", 1.60f, 2.50f, 2.79f, ShelfType::dry, 16, 1, PrimitiveShape::box, {0.13f, 0.08f, 0.07f}, {0.1f, 0.45f, 0.25f}, {0.9f, 0.8f, 0.4f}},
    {"Sugar", "White Sugar 1kg", 0.90f, 1.40f, 1.55f, ShelfType::dry, 12, 1, PrimitiveShape::box, {0.11f, 0.17f, 0.07f}, {0.97f, 0.97f, 0.97f}, {0.2f, 0.45f, 0.85f}},
    // Licence 2.
    {"Milk", "Whole Milk 1L", 0.70f, 1.20f, 1.29f, ShelfType::fridge, 12, 2, PrimitiveShape::box, {0.07f, 0.2f, 0.07f}, {0.97f, 0.97f, 0.97f}, {0.2f, 0.45f, 0.85f}},
    {"Yogurt", "Strawberry Yogurt", 0.45f, 0.80f, 0.89f, ShelfType::fridge, 24, 2, PrimitiveShape::cylinder, {0.07f, 0.08f, 0.07f}, {0.96f, 0.72f, 0.8f}, {0.85f, 0.15f, 0.3f}},
    {"Butter", "Salted Butter", 1.50f, 2.30f, 2.49f, ShelfType::fridge, 16, 2, PrimitiveShape::box, {0.12f, 0.04f, 0.07f}, {0.98f, 0.9f, 0.45f}, {0.2f, 0.4f, 0.75f}},
    {"Cheese", "Cheddar Cheese", 2.40f, 3.60f, 3.99f, ShelfType::fridge, 12, 2, PrimitiveShape::box, {0.12f, 0.05f, 0.08f}, {0.98f, 0.7f, 0.15f}, {0.8f, 0.2f, 0.1f}},
    {"Eggs", "Eggs 12 Pack", 1.80f, 2.80f, 2.99f, ShelfType::fridge, 8, 2, PrimitiveShape::box, {0.3f, 0.07f, 0.1f}, {0.85f, 0.75f, 0.58f}, {0.95f, 0.92f, 0.85f}},
    {"Ham", "Sliced Ham", 1.90f, 2.90f, 3.19f, ShelfType::fridge, 12, 2, PrimitiveShape::box, {0.14f, 0.02f, 0.1f}, {0.95f, 0.6f, 0.62f}, {0.2f, 0.55f, 0.3f}},
    {"OrangeJuice", "Orange Juice 1L", 1.20f, 1.90f, 2.09f, ShelfType::fridge, 12, 2, PrimitiveShape::box, {0.07f, 0.22f, 0.07f}, {0.99f, 0.62f, 0.1f}, {0.3f, 0.6f, 0.15f}},
    {"Cream", "Whipping Cream", 0.90f, 1.50f, 1.59f, ShelfType::fridge, 16, 2, PrimitiveShape::cylinder, {0.06f, 0.11f, 0.06f}, {0.96f, 0.95f, 0.9f}, {0.3f, 0.55f, 0.85f}},
    {"Lettuce", "Iceberg Lettuce", 0.60f, 1.00f, 1.09f, ShelfType::veg, 12, 2, PrimitiveShape::sphere, {0.15f, 0.15f, 0.15f}, {0.55f, 0.82f, 0.35f}, {0.8f, 0.92f, 0.6f}},
    {"Cucumber", "Cucumbers", 0.35f, 0.60f, 0.69f, ShelfType::veg, 16, 2, PrimitiveShape::capsule, {0.05f, 0.22f, 0.05f}, {0.15f, 0.45f, 0.12f}, {0.55f, 0.75f, 0.35f}},
    // Licence 3.
    {"IceCream", "Vanilla Ice Cream", 2.20f, 3.40f, 3.69f, ShelfType::freezer, 8, 3, PrimitiveShape::cylinder, {0.12f, 0.1f, 0.12f}, {0.98f, 0.94f, 0.8f}, {0.35f, 0.2f, 0.1f}},
    {"FrozenPizza", "Frozen Pizza", 2.50f, 3.90f, 4.29f, ShelfType::freezer, 8, 3, PrimitiveShape::box, {0.28f, 0.04f, 0.28f}, {0.85f, 0.2f, 0.12f}, {0.98f, 0.85f, 0.4f}},
    {"FrozenPeas", "Frozen Peas", 0.90f, 1.50f, 1.69f, ShelfType::freezer, 12, 3, PrimitiveShape::box, {0.16f, 0.22f, 0.05f}, {0.3f, 0.7f, 0.25f}, {0.95f, 0.95f, 0.95f}},
    {"FishFingers", "Fish Fingers", 2.10f, 3.20f, 3.49f, ShelfType::freezer, 12, 3, PrimitiveShape::box, {0.18f, 0.04f, 0.12f}, {0.15f, 0.35f, 0.7f}, {0.98f, 0.75f, 0.2f}},
    {"FrozenFries", "Frozen Fries", 1.40f, 2.20f, 2.39f, ShelfType::freezer, 12, 3, PrimitiveShape::box, {0.18f, 0.26f, 0.06f}, {0.95f, 0.8f, 0.25f}, {0.85f, 0.12f, 0.1f}},
    {"IcePops", "Fruit Ice Pops", 1.60f, 2.50f, 2.79f, ShelfType::freezer, 12, 3, PrimitiveShape::box, {0.2f, 0.05f, 0.12f}, {0.95f, 0.35f, 0.6f}, {0.3f, 0.7f, 0.95f}},
    {"FrozenBerries", "Frozen Berries", 2.30f, 3.50f, 3.79f, ShelfType::freezer, 12, 3, PrimitiveShape::box, {0.16f, 0.22f, 0.05f}, {0.45f, 0.15f, 0.45f}, {0.85f, 0.15f, 0.3f}},
    {"Peanuts", "Salted Peanuts", 1.10f, 1.80f, 1.95f, ShelfType::dry, 16, 3, PrimitiveShape::cylinder, {0.08f, 0.12f, 0.08f}, {0.8f, 0.6f, 0.3f}, {0.75f, 0.1f, 0.1f}},
    {"OliveOil", "Olive Oil 1L", 4.20f, 6.20f, 6.79f, ShelfType::dry, 12, 3, PrimitiveShape::cylinder, {0.08f, 0.29f, 0.08f}, {0.5f, 0.55f, 0.12f}, {0.95f, 0.85f, 0.35f}},
    {"Flour", "Wheat Flour 1kg", 0.70f, 1.20f, 1.29f, ShelfType::dry, 12, 3, PrimitiveShape::box, {0.12f, 0.19f, 0.08f}, {0.94f, 0.9f, 0.8f}, {0.7f, 0.45f, 0.2f}},
    // Licence 4.
    {"Sausages", "Pork Sausages", 2.30f, 3.50f, 3.79f, ShelfType::fridge, 12, 4, PrimitiveShape::box, {0.18f, 0.04f, 0.11f}, {0.85f, 0.45f, 0.38f}, {0.95f, 0.9f, 0.85f}},
    {"Chicken", "Chicken Breast", 3.60f, 5.40f, 5.89f, ShelfType::fridge, 8, 4, PrimitiveShape::box, {0.2f, 0.05f, 0.14f}, {0.96f, 0.8f, 0.74f}, {0.2f, 0.5f, 0.8f}},
    {"Bacon", "Smoked Bacon", 2.60f, 3.90f, 4.29f, ShelfType::fridge, 12, 4, PrimitiveShape::box, {0.16f, 0.02f, 0.12f}, {0.8f, 0.3f, 0.28f}, {0.96f, 0.88f, 0.8f}},
    {"BellPepper", "Red Bell Peppers", 0.50f, 0.85f, 0.95f, ShelfType::veg, 24, 4, PrimitiveShape::sphere, {0.08f, 0.08f, 0.08f}, {0.85f, 0.1f, 0.08f}, {0.2f, 0.5f, 0.15f}},
    {"Broccoli", "Broccoli", 0.80f, 1.30f, 1.45f, ShelfType::veg, 12, 4, PrimitiveShape::sphere, {0.12f, 0.12f, 0.12f}, {0.2f, 0.5f, 0.18f}, {0.55f, 0.75f, 0.35f}},
    {"Grapes", "Purple Grapes", 1.60f, 2.50f, 2.79f, ShelfType::veg, 12, 4, PrimitiveShape::sphere, {0.12f, 0.12f, 0.12f}, {0.42f, 0.18f, 0.45f}, {0.45f, 0.55f, 0.2f}},
    {"Honey", "Wildflower Honey", 3.10f, 4.70f, 5.19f, ShelfType::dry, 12, 4, PrimitiveShape::cylinder, {0.08f, 0.12f, 0.08f}, {0.92f, 0.62f, 0.1f}, {0.25f, 0.15f, 0.08f}},
    {"Jam", "Strawberry Jam", 1.70f, 2.60f, 2.89f, ShelfType::dry, 12, 4, PrimitiveShape::cylinder, {0.08f, 0.1f, 0.08f}, {0.7f, 0.08f, 0.18f}, {0.95f, 0.95f, 0.9f}},
    {"PeanutButter", "Peanut Butter", 2.00f, 3.10f, 3.39f, ShelfType::dry, 12, 4, PrimitiveShape::cylinder, {0.09f, 0.12f, 0.09f}, {0.72f, 0.48f, 0.22f}, {0.85f, 0.15f, 0.12f}},
    {"Lemonade", "Lemonade 1L", 0.80f, 1.30f, 1.45f, ShelfType::dry, 12, 4, PrimitiveShape::cylinder, {0.08f, 0.28f, 0.08f}, {0.98f, 0.95f, 0.55f}, {0.3f, 0.65f, 0.2f}},
    // Licence 5.
    {"Watermelon", "Watermelon", 2.20f, 3.50f, 3.99f, ShelfType::veg, 6, 5, PrimitiveShape::sphere, {0.25f, 0.25f, 0.25f}, {0.15f, 0.5f, 0.15f}, {0.85f, 0.15f, 0.2f}},
    {"Pineapple", "Pineapple", 1.50f, 2.40f, 2.69f, ShelfType::veg, 6, 5, PrimitiveShape::capsule, {0.12f, 0.28f, 0.12f}, {0.8f, 0.6f, 0.18f}, {0.2f, 0.55f, 0.15f}},
    {"Mushrooms", "White Mushrooms", 1.20f, 1.90f, 2.09f, ShelfType::veg, 12, 5, PrimitiveShape::box, {0.14f, 0.07f, 0.1f}, {0.92f, 0.88f, 0.8f}, {0.4f, 0.3f, 0.2f}},
    {"Garlic", "Garlic", 0.25f, 0.45f, 0.49f, ShelfType::veg, 24, 5, PrimitiveShape::sphere, {0.05f, 0.05f, 0.05f}, {0.95f, 0.93f, 0.88f}, {0.7f, 0.55f, 0.65f}},
    {"TomatoSoup", "Tomato Soup", 0.90f, 1.45f, 1.59f, ShelfType::dry, 24, 5, PrimitiveShape::cylinder, {0.075f, 0.11f, 0.075f}, {0.8f, 0.12f, 0.08f}, {0.95f, 0.95f, 0.95f}},
    {"BakedBeans", "Baked Beans", 0.70f, 1.15f, 1.25f, ShelfType::dry, 24, 5, PrimitiveShape::cylinder, {0.075f, 0.11f, 0.075f}, {0.2f, 0.5f, 0.75f}, {0.95f, 0.55f, 0.15f}},
    {"Tuna", "Canned Tuna", 1.00f, 1.60f, 1.79f, ShelfType::dry, 24, 5, PrimitiveShape::cylinder, {0.085f, 0.04f, 0.085f}, {0.15f, 0.4f, 0.7f}, {0.9f, 0.9f, 0.9f}},
    {"FrozenShrimp", "Frozen Shrimp", 4.50f, 6.60f, 7.29f, ShelfType::freezer, 12, 5, PrimitiveShape::box, {0.18f, 0.24f, 0.05f}, {0.95f, 0.55f, 0.45f}, {0.2f, 0.35f, 0.7f}},
    {"Waffles", "Frozen Waffles", 1.70f, 2.60f, 2.89f, ShelfType::freezer, 12, 5, PrimitiveShape::box, {0.2f, 0.05f, 0.14f}, {0.85f, 0.62f, 0.25f}, {0.2f, 0.3f, 0.7f}},
    {"Mozzarella", "Mozzarella", 1.30f, 2.00f, 2.19f, ShelfType::fridge, 16, 5, PrimitiveShape::sphere, {0.08f, 0.08f, 0.08f}, {0.98f, 0.98f, 0.95f}, {0.2f, 0.6f, 0.25f}},
    // Licence 6.
    {"Chocolate", "Milk Chocolate", 0.90f, 1.50f, 1.65f, ShelfType::dry, 24, 6, PrimitiveShape::box, {0.16f, 0.08f, 0.015f}, {0.4f, 0.2f, 0.55f}, {0.45f, 0.25f, 0.12f}},
    {"Candy", "Fruit Candy", 0.80f, 1.30f, 1.45f, ShelfType::dry, 16, 6, PrimitiveShape::box, {0.14f, 0.18f, 0.04f}, {0.95f, 0.3f, 0.55f}, {0.98f, 0.85f, 0.2f}},
    {"Crackers", "Salted Crackers", 1.00f, 1.60f, 1.79f, ShelfType::dry, 12, 6, PrimitiveShape::box, {0.2f, 0.14f, 0.05f}, {0.85f, 0.68f, 0.4f}, {0.8f, 0.15f, 0.15f}},
    {"Popcorn", "Microwave Popcorn", 1.20f, 1.90f, 2.09f, ShelfType::dry, 12, 6, PrimitiveShape::box, {0.14f, 0.2f, 0.05f}, {0.95f, 0.9f, 0.7f}, {0.85f, 0.15f, 0.12f}},
    {"EnergyDrink", "Energy Drink", 0.90f, 1.60f, 1.79f, ShelfType::dry, 24, 6, PrimitiveShape::cylinder, {0.066f, 0.17f, 0.066f}, {0.15f, 0.15f, 0.18f}, {0.4f, 0.9f, 0.2f}},
    {"LemonSoda", "Lemon Soda", 0.40f, 0.80f, 0.89f, ShelfType::dry, 24, 6, PrimitiveShape::cylinder, {0.066f, 0.122f, 0.066f}, {0.55f, 0.85f, 0.25f}, {0.98f, 0.95f, 0.4f}},
    {"Pudding", "Chocolate Pudding", 0.60f, 1.00f, 1.09f, ShelfType::fridge, 24, 6, PrimitiveShape::cylinder, {0.07f, 0.07f, 0.07f}, {0.4f, 0.22f, 0.12f}, {0.95f, 0.9f, 0.8f}},
    {"CottageCheese", "Cottage Cheese", 1.40f, 2.10f, 2.29f, ShelfType::fridge, 16, 6, PrimitiveShape::cylinder, {0.1f, 0.08f, 0.1f}, {0.96f, 0.96f, 0.94f}, {0.2f, 0.55f, 0.8f}},
    {"Avocado", "Avocados", 0.70f, 1.20f, 1.35f, ShelfType::veg, 24, 6, PrimitiveShape::capsule, {0.07f, 0.1f, 0.07f}, {0.2f, 0.3f, 0.1f}, {0.6f, 0.75f, 0.25f}},
    {"Peach", "Peaches", 0.45f, 0.75f, 0.85f, ShelfType::veg, 24, 6, PrimitiveShape::sphere, {0.075f, 0.075f, 0.075f}, {0.98f, 0.62f, 0.4f}, {0.9f, 0.3f, 0.25f}},
    // Licence 7.
    {"Shampoo", "Herbal Shampoo", 2.40f, 3.70f, 3.99f, ShelfType::dry, 12, 7, PrimitiveShape::cylinder, {0.07f, 0.22f, 0.07f}, {0.25f, 0.55f, 0.85f}, {0.95f, 0.95f, 0.95f}},
    {"Soap", "Bar Soap", 0.60f, 1.00f, 1.09f, ShelfType::dry, 24, 7, PrimitiveShape::box, {0.09f, 0.03f, 0.06f}, {0.96f, 0.96f, 0.96f}, {0.5f, 0.75f, 0.95f}},
    {"Toothpaste", "Mint Toothpaste", 1.30f, 2.00f, 2.25f, ShelfType::dry, 16, 7, PrimitiveShape::box, {0.19f, 0.04f, 0.04f}, {0.95f, 0.95f, 0.97f}, {0.2f, 0.55f, 0.9f}},
    {"Detergent", "Laundry Detergent", 5.50f, 8.00f, 8.79f, ShelfType::dry, 6, 7, PrimitiveShape::box, {0.25f, 0.3f, 0.12f}, {0.98f, 0.5f, 0.1f}, {0.15f, 0.35f, 0.8f}},
    {"ToiletPaper", "Toilet Paper 4 Pack", 2.20f, 3.40f, 3.69f, ShelfType::dry, 8, 7, PrimitiveShape::box, {0.22f, 0.12f, 0.22f}, {0.97f, 0.97f, 0.97f}, {0.55f, 0.75f, 0.95f}},
    {"Napkins", "Paper Napkins", 0.80f, 1.30f, 1.45f, ShelfType::dry, 12, 7, PrimitiveShape::box, {0.17f, 0.08f, 0.17f}, {0.95f, 0.95f, 0.92f}, {0.9f, 0.4f, 0.5f}},
    {"Sponges", "Kitchen Sponges", 0.70f, 1.20f, 1.29f, ShelfType::dry, 16, 7, PrimitiveShape::box, {0.1f, 0.06f, 0.14f}, {0.98f, 0.85f, 0.2f}, {0.2f, 0.65f, 0.3f}},
    {"Salmon", "Salmon Fillet", 4.80f, 7.00f, 7.69f, ShelfType::fridge, 8, 7, PrimitiveShape::box, {0.18f, 0.03f, 0.11f}, {0.98f, 0.55f, 0.4f}, {0.95f, 0.95f, 0.95f}},
    {"Dumplings", "Frozen Dumplings", 2.40f, 3.60f, 3.99f, ShelfType::freezer, 12, 7, PrimitiveShape::box, {0.18f, 0.24f, 0.05f}, {0.95f, 0.92f, 0.85f}, {0.8f, 0.15f, 0.1f}},
    {"IceCubes", "Ice Cubes 2kg", 0.80f, 1.40f, 1.55f, ShelfType::freezer, 8, 7, PrimitiveShape::box, {0.22f, 0.3f, 0.06f}, {0.75f, 0.9f, 0.98f}, {0.2f, 0.45f, 0.85f}},
    // Licence 8.
    {"Steak", "Beef Steak", 6.50f, 9.40f, 9.99f, ShelfType::fridge, 8, 8, PrimitiveShape::box, {0.18f, 0.03f, 0.13f}, {0.65f, 0.1f, 0.12f}, {0.95f, 0.95f, 0.95f}},
    {"Sushi", "Sushi Box", 4.20f, 6.20f, 6.79f, ShelfType::fridge, 8, 8, PrimitiveShape::box, {0.18f, 0.05f, 0.12f}, {0.95f, 0.95f, 0.95f}, {0.98f, 0.45f, 0.3f}},
    {"Kiwi", "Kiwi Fruit", 0.30f, 0.55f, 0.59f, ShelfType::veg, 24, 8, PrimitiveShape::sphere, {0.06f, 0.06f, 0.06f}, {0.55f, 0.4f, 0.22f}, {0.45f, 0.7f, 0.15f}},
    {"Mango", "Mangoes", 0.90f, 1.50f, 1.65f, ShelfType::veg, 12, 8, PrimitiveShape::sphere, {0.1f, 0.1f, 0.1f}, {0.98f, 0.7f, 0.15f}, {0.4f, 0.65f, 0.2f}},
    {"Cherries", "Cherries", 2.60f, 3.90f, 4.29f, ShelfType::veg, 12, 8, PrimitiveShape::box, {0.14f, 0.06f, 0.1f}, {0.55f, 0.03f, 0.1f}, {0.3f, 0.55f, 0.2f}},
    {"SeaSalt", "Sea Salt", 0.50f, 0.85f, 0.95f, ShelfType::dry, 16, 8, PrimitiveShape::cylinder, {0.07f, 0.13f, 0.07f}, {0.95f, 0.96f, 0.98f}, {0.15f, 0.35f, 0.75f}},
    {"Vinegar", "White Vinegar", 0.70f, 1.15f, 1.25f, ShelfType::dry, 12, 8, PrimitiveShape::cylinder, {0.07f, 0.25f, 0.07f}, {0.92f, 0.92f, 0.85f}, {0.8f, 0.2f, 0.15f}},
    {"Noodles", "Instant Noodles", 0.40f, 0.75f, 0.85f, ShelfType::dry, 24, 8, PrimitiveShape::cylinder, {0.1f, 0.09f, 0.1f}, {0.98f, 0.85f, 0.3f}, {0.85f, 0.1f, 0.1f}},
    {"Oats", "Rolled Oats", 1.30f, 2.00f, 2.19f, ShelfType::dry, 12, 8, PrimitiveShape::box, {0.14f, 0.22f, 0.07f}, {0.88f, 0.78f, 0.58f}, {0.3f, 0.55f, 0.25f}},
    {"Lasagna", "Frozen Lasagna", 3.20f, 4.80f, 5.29f, ShelfType::freezer, 8, 8, PrimitiveShape::box, {0.2f, 0.06f, 0.15f}, {0.85f, 0.35f, 0.12f}, {0.98f, 0.85f, 0.5f}},
};

}  // namespace

// The span takes its length from the array, so adding a row needs no count to be updated here. It
// refers to static storage, so the view and pointers to its rows stay valid for the whole run.
// Callers depend on the order as well as the contents: BuildCatalogue fills the store's product
// and catalogue lists by walking this view from the start, so moving a row here moves it in both
// lists.
std::span<const ProductSpec> CatalogueProducts() { return kProducts; }

// Searches the table from the start and compares whole names, case included. "Milk" finds its row,
// while "milk", "Mil" and the title "Whole Milk 1L" find nothing, and neither does an empty name.
// If two rows had the same template name, only the first could be reached, so names must stay
// unique; the icon cache is keyed by them too. The cost grows with the number of rows, which
// matters if it is called often.
const ProductSpec* FindProductSpec(std::string_view name) {
    // The loop variable has to be a reference, because the address returned is that of p. With a
    // copy, the pointer would refer to a local that is gone once the function returns.
    for (const auto& p : kProducts)
        if (name == p.templateName) return &p;
    // An unknown name is an ordinary result and not an error, so callers must test the pointer
    // before reading the row.
    return nullptr;
}
