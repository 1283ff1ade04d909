#pragma once
// The property pages that the program preferences and every score document share: how systems,
// score symbols and page numbers appear. In the program preferences they are the values that
// each new document takes over.

namespace vq {

class IPropertiesOwner;

// Appends the pages "Systems", "Score symbols" and "Page numbers" with their items to the
// owner's current set; every item starts from the settings store.
void CommonProperties(IPropertiesOwner& owner);

} // namespace vq
