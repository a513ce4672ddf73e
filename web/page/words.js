// The page's words in its language, from the core's catalogue (teach/Words.h, core.facts()): an
// element with data-word shows the text of that name (a meta element as its content), one with
// data-name has it as its name for screen readers. A text's links to the glossary's terms are
// written [text](#id) in the catalogue and become the section's term links here. The page's
// title and its <html lang> follow, and so does the language switch's state.
const LINK = /\[([^\]]+)\]\((#[\w-]+)\)/g;

function withLinks(text) {
  const parts = [];
  let at = 0;
  for (const match of text.matchAll(LINK)) {
    parts.push(text.slice(at, match.index));
    parts.push(Object.assign(document.createElement('a'), { className: 'teach-term', href: match[2], textContent: match[1] }));
    at = match.index + match[0].length;
  }
  parts.push(text.slice(at));
  return parts;
}

export function showWords({ language, words }) {
  document.documentElement.lang = language;
  document.title = words.pageTitle;
  for (const element of document.querySelectorAll('[data-word]')) {
    const text = words[element.dataset.word];
    if (element.localName === 'meta') element.content = text;
    else if (text.includes('](#')) element.replaceChildren(...withLinks(text));
    else if (element.textContent !== text) element.textContent = text;
  }
  for (const element of document.querySelectorAll('[data-name]')) element.setAttribute('aria-label', words[element.dataset.name]);
  for (const button of document.querySelectorAll('[data-language]')) {
    button.setAttribute('aria-pressed', String(button.dataset.language === language));
  }
}

// The address with its `lang` set to `code`, every other part as it stood (the situation's parts
// are written with ":" and ",", which URLSearchParams would escape).
export function withLanguage(search, code) {
  const parts = search.replace(/^\?/, '').split('&').filter((part) => part !== '' && !part.startsWith('lang='));
  return `?${[...parts, `lang=${code}`].join('&')}`;
}
