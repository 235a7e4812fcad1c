/*
 * Fills a wardrobe record from given values or from another record.
 */
#include "dressup/base_item.h"

#include <utility>

BaseItem::BaseItem(std::string id_, std::string name_, std::string imageName_, int32_t coinPrice, bool locked)
    : id(std::move(id_)), name(std::move(name_)), imageName(std::move(imageName_)), isLocked(locked),
      coin_price(coinPrice) {}

// A new field must be added here too, or makeClone leaves the target's old value.
void BaseItem::CopyInto(BaseItem& target) const {
  target.id = id;
  target.name = name;
  target.imageName = imageName;
  target.coin_price = coin_price;
  target.isLocked = isLocked;
}
