/*
 * Writes one figure as text at the caller's position, by the form the figure carries, and returns
 * where the text ends.
 */
#include "platform/aim/aim_fields.h"

#include "platform/aim/number_texts.h"

namespace dishaim {

// Callers reserve kMostFieldNumberBytes, a bound taken from the decimal texts, so the shortest
// texts have to fit it too.
static_assert(kMostFieldNumberBytes >= kMostShortestTextBytes);

char* putFieldNumber(char* at, const FieldNumber& number) {
    switch (number.form) {
        case FieldNumber::Form::rounded:
            return pointing::putDecimalText(at, number.value, number.decimals);
        case FieldNumber::Form::azimuth:
            return pointing::putAzimuthText(at, number.value, number.decimals);
        case FieldNumber::Form::shortest:
            return putShortestText(at, number.value);
        case FieldNumber::Form::shortestSingle:
            return putShortestText(at, static_cast<float>(number.value));
    }
    return at;
}

}  // namespace dishaim
