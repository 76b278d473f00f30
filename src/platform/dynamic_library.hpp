#pragma once

// A shared library opened at run time, for the parts of the program that
// need one: start-up does not load them, nor the libraries they bring.
class DynamicLibrary {
  public:
    // Opens soname, or says on standard error why it cannot.
    explicit DynamicLibrary(const char* soname);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Sets symbol to the address of name; false (after saying so on
    // standard error) when the library is not open or has no such symbol.
    template <typename Symbol>
    bool find(Symbol& symbol, const char* name) {
        symbol = reinterpret_cast<Symbol>(address(name));
        return symbol != nullptr;
    }

  private:
    void* address(const char* name);

    const char* soname_;
    void* handle_;
};
