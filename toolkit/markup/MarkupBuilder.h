#pragma once
// CKTKMarkupBuilder: builds the object tree of a markup text from the
// parser's tokens. Tags become objects of their registered types (made
// through the markup context), attributes become property values, text and
// child elements become their parent's content, and "Owner.Property" tags
// set a property from their content. Every error, raised by the builder or
// by an object it hands content to, ends the build with one message and
// the line and position where it happened; nothing made by a failed build
// stays alive.

#include "toolkit/markup/MarkupObject.h"

#include "framework/Exceptions.h"
#include "framework/String.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CKTKMarkupContext;
class CKTKMarkupParser;
class CKTKMarkupType;
class CKTKMarkupUIElement;

// The error a build raises; only Parse catches it. It is thrown as a
// pointer, as the framework's exceptions are, and holds at most 255
// characters of message.
class CKTKMarkupBuilderException : public CSimpleException {
public:
    explicit CKTKMarkupBuilderException(LPCWSTR lpszMessage);

    LPCWSTR GetMessage() const { return m_szMessage; }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

private:
    static constexpr int kMaxMessage = 255;
    WCHAR m_szMessage[kMaxMessage + 1];
};

class CKTKMarkupBuilder {
public:
    explicit CKTKMarkupBuilder(CKTKMarkupContext* pContext);
    CKTKMarkupBuilder(const CKTKMarkupBuilder&) = delete;
    CKTKMarkupBuilder& operator=(const CKTKMarkupBuilder&) = delete;
    virtual ~CKTKMarkupBuilder();

    // The root element (a new reference), or null; GetLastError says why.
    // A second root after a complete first one is an error that still
    // returns the first.
    CKTKMarkupUIElement* Parse(CKTKMarkupParser* pParser);
    // Elements (property elements included) open at once beyond this are
    // an error: layout, drawing, styling and release of a tree recurse once
    // per level, and this depth keeps them well inside a 2 MiB stack.
    static constexpr int kMaxNesting = 1000;
    LPCWSTR GetLastError() const { return m_strLastError; }
    CKTKMarkupContext* GetMarkupContext() const { return m_pContext; }

    // Raises a builder error with a printf-style message ("%ls" for texts).
    [[noreturn]] void ThrowBuilderException(LPCWSTR lpszFormat, ...);

    // A value of the property's type made from the value: the property's
    // converter first, then the value type's ConvertFrom; raises the
    // conversion error when neither gives one. The value stays the caller's.
    CKTKMarkupObject* ConvertValue(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue);

    // Markup extensions: the text follows the opening brace. Each returns a
    // new reference or raises an error; extensions nested deeper than
    // kMaxNesting are an error.
    CKTKMarkupObject* ResolveMarkupExtension(std::wstring_view text);
    CKTKMarkupObject* GetStaticMember(std::wstring_view name);
    CKTKMarkupObject* FindResource(std::wstring_view key);
    // The property an attribute or setter name stands for: "Owner.Property"
    // through the owner's tag, any other name on the type; null when none.
    static CKTKMarkupDependencyProperty* ResolvePropertyName(CKTKMarkupType* pType, LPCWSTR lpszName);
    // The system colour index of the name, or -1.
    static int GetSystemColorIndex(LPCWSTR lpszName, int nLength);
    // A colour name (CSS keywords and Transparent, any letter case).
    static BOOL GetNamedColor(LPCWSTR lpszName, COLORREF& clr);

    // The property converters (new values, or null for text they do not know).
    static CKTKMarkupObject* ConvertBaselineAlignment(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertFontQuality(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertFontStyle(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertFontWeight(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertHorizontalAlignment(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertVerticalAlignment(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertOrientation(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertScrollBarVisibility(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertStretch(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertTextAlignment(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertTextDecorations(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertTextTrimming(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertTextWrapping(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertVisibility(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertDock(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertIsChecked(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertTabNavigation(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertLineCap(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertLineJoin(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertCursor(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    static CKTKMarkupObject* ConvertFontSize(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);
    // Text becomes a text block holding it as one run.
    static CKTKMarkupObject* ConvertContent(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pValue);

private:
    enum SystemColorTable { tableColor, tableBrush, tableColorKey, tableBrushKey, tableCount };
    static constexpr int kSystemColorCount = 31;
    using SystemColorCache = std::array<std::array<CKTKMarkupObject*, kSystemColorCount>, tableCount>;

    void ParseTokens(CKTKMarkupPtr<CKTKMarkupObject>& root);
    void OnElementStart(const CKTKMarkupPtr<CKTKMarkupObject>& root);
    void OnElementEnd(CKTKMarkupPtr<CKTKMarkupObject>& root);
    void OnAttribute();
    void OnText();
    void OnProcessingInstructionEnd();
    // Hands content or a property value to the object; the value is the
    // object's once the call returns, and released when it raises an error.
    void HandContent(CKTKMarkupObject* pObject, CKTKMarkupObject* pContent);
    void HandProperty(CKTKMarkupObject* pObject, CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue);
    void ReleaseStack();
    // The cached system colour object (borrowed), made on first use; null
    // for an index that names no system colour.
    CKTKMarkupObject* GetSystemColorObject(SystemColorTable table, int nIndex);

    CString m_strLastError;
    CKTKMarkupContext* m_pContext;
    std::unique_ptr<SystemColorCache> m_pSystemColors;
    // Open elements, innermost last; each holds the reference it was made with.
    std::vector<CKTKMarkupObject*> m_stack;
    // Markup extensions being resolved inside each other.
    int m_nExtensionDepth = 0;
    CKTKMarkupParser* m_pParser = nullptr;
    std::wstring m_strPendingText;
    BOOL m_bPendingWhitespace = FALSE;
    // Where each input element of this build starts (bytes of input read),
    // for errors found once reading has ended; the line is worked out only
    // for the message.
    struct ElementStart {
        const CKTKMarkupObject* pObject;
        int nOffset;
    };
    std::vector<ElementStart> m_starts;
    // The start of the element or its nearest ancestor made from the text.
    const ElementStart* FindStart(const CKTKMarkupObject* pObject) const;
};
