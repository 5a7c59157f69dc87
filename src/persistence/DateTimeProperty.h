#pragma once
#include "persistence/Property.h"
#include "platform/core/DateTime.h"

namespace ostrel::PersistenceStorage {

/// A date-time stored as the decimal text of its packed 64-bit form. Any failure to read gives the
/// default; a failure to write writes the default's packed form instead.
class DateTimeProperty : public Property<DateTime> {
public:
    explicit DateTimeProperty(std::string propertyName, DateTime defaultValue = {})
        : Property(std::move(propertyName), defaultValue) {}

protected:
    DateTime Get() const override;
    void Set(DateTime val) override;
};

} // namespace ostrel::PersistenceStorage
