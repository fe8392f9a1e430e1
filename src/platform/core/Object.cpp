/*
 * Supplies the empty method table shared by classes that do not override methods(), and the throw
 * behind dereferencing an absent Ref.
 */
#include "platform/core/Object.h"

#include "platform/core/MethodTable.h"

namespace eng {

const MethodTable& Object::methods() const {
    static const MethodTable empty;
    return empty;
}

[[noreturn]] void throwMissingReference() {
    throw MissingReferenceError("The object of type has been destroyed but you are still trying to access it.");
}

}  // namespace eng
