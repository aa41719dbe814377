<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of annotated PHP classes share over the syntax-tree XML of one source: the
     file's namespace and use imports, class names resolved as PHP resolves them in the file, the
     scalar values of annotation keys, the declared type of a property, the parent of every
     class, and the source line of an element. Included by each framework's stylesheet of PHP sources. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:import href="text.xslt"/>

  <xsl:variable name="namespace" select="string((//namespace-current)[last()]/@namespace)"/>
  <xsl:variable name="aliases" select="//namespace-alias[not(@type) or @type = '']"/>

  <!-- Group imports (use A\{B, C as D}): the prefix in @type, the braced list in @namespace. -->
  <xsl:variable name="group-aliases" select="//namespace-alias[starts-with(@namespace, '{') and substring(@type, string-length(@type)) = '\']"/>

  <!-- Every class, interface, trait and enum the file declares: its kind when it is no class (an
       enum with its backing type), abstract when it is, its parent's full name when it extends one, and the full names of the
       interfaces it implements (an interface: those it extends) between blanks. -->
  <xsl:template name="class-declarations">
    <xsl:for-each select="//class">
      <class-declaration name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}">
        <xsl:if test="@type != ''">
          <xsl:attribute name="type"><xsl:value-of select="@type"/></xsl:attribute>
        </xsl:if>
        <!-- A backed enum's backing type: the word after the colon (enum Status: string implements X). -->
        <xsl:if test="@type = 'enum' and contains(@content-before, ':')">
          <xsl:attribute name="backing">
            <xsl:value-of select="translate(substring-before(concat(normalize-space(translate(substring-after(@content-before, ':'), '{', ' ')), ' '), ' '), 'INTSRG', 'intsrg')"/>
          </xsl:attribute>
        </xsl:if>
        <xsl:if test="contains(concat(' ', @member-access-modifier, ' '), ' abstract ')">
          <xsl:attribute name="abstract">true</xsl:attribute>
        </xsl:if>
        <xsl:if test="normalize-space(@extends) != '' and not(@type = 'interface')">
          <xsl:attribute name="extends">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="normalize-space(@extends)"/>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
        <xsl:variable name="interfaces" select="normalize-space(concat(@implements, substring(@extends, 1, 100000 * (@type = 'interface'))))"/>
        <xsl:if test="$interfaces != ''">
          <xsl:attribute name="implements">
            <xsl:call-template name="resolve-list">
              <xsl:with-param name="list" select="concat($interfaces, ',')"/>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
        <!-- The traits it uses, resolved, between blanks: their properties are its own. -->
        <xsl:if test="traits">
          <xsl:attribute name="traits">
            <xsl:call-template name="resolve-list">
              <xsl:with-param name="list"><xsl:for-each select="traits"><xsl:value-of select="concat(@name, ',')"/></xsl:for-each></xsl:with-param>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
        <!-- The constants it declares with a literal value (a number, a quoted string, true, false,
             null), which mapping arguments may name (a long declaration, an array's, is not read: its
             items are read a character at a time). An item of a list after the first stands as a
             constant of its own, its text without "const". -->
        <xsl:for-each select="variable[contains(translate(@content-before, 'CONST', 'const'), 'const')]
                                      [contains(translate(concat(' ', normalize-space(substring-before(@content-before, concat(' ', @name))), ' '), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), ' const ')]
                                      [string-length(@variable-assign) &lt; 500]
                              | variable[not(contains(@content-before, '$'))][preceding-sibling::variable[1][@variable-end = ',']]
                                        [string-length(@variable-assign) &lt; 500]">
          <xsl:call-template name="constants">
            <xsl:with-param name="list" select="concat(@name, ' ', @variable-assign)"/>
          </xsl:call-template>
        </xsl:for-each>
        <!-- The properties declared with a class type: a mapping file's to-one association or embedded
             object that names no class takes it, as Doctrine does; a field that names no type is
             typed from it. -->
        <xsl:for-each select="variable[starts-with(translate(normalize-space(concat(@list-declaration, @content-before)), 'PVAR', 'pvar'), 'p') or starts-with(translate(normalize-space(concat(@list-declaration, @content-before)), 'PVAR', 'pvar'), 'var')]">
          <xsl:variable name="type"><xsl:call-template name="property-type"/></xsl:variable>
          <xsl:if test="string($type) != '' and not(contains('|int|bool|float|string|array|iterable|mixed|object|callable|self|static|', concat('|', $type, '|'))) and not(contains($type, '|'))">
            <property name="{@name}">
              <xsl:attribute name="type">
                <xsl:call-template name="resolve"><xsl:with-param name="name" select="string($type)"/></xsl:call-template>
              </xsl:attribute>
              <xsl:call-template name="private-property"/>
            </property>
          </xsl:if>
          <!-- And those declared with a scalar type or array, which types a mapping file's field that names none. -->
          <xsl:if test="contains('|int|bool|float|string|array|', concat('|', $type, '|')) and string($type) != ''">
            <property name="{@name}" scalar="{$type}">
              <xsl:call-template name="private-property"/>
            </property>
          </xsl:if>
        </xsl:for-each>
      </class-declaration>
    </xsl:for-each>
  </xsl:template>

  <!-- The constants of LIST ("A = 1, B = 'b'"), each with a literal value. -->
  <xsl:template name="constants">
    <xsl:param name="list"/>
    <xsl:if test="normalize-space($list) != ''">
      <xsl:variable name="end">
        <xsl:call-template name="php-item-end"><xsl:with-param name="text" select="$list"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="item" select="substring($list, 1, $end - 1)"/>
      <xsl:variable name="name" select="normalize-space(substring-before($item, '='))"/>
      <xsl:variable name="value" select="normalize-space(substring-after($item, '='))"/>
      <xsl:variable name="first" select="substring($value, 1, 1)"/>
      <xsl:variable name="last" select="substring($value, string-length($value))"/>
      <xsl:variable name="lower" select="translate($value, 'TRUEFALSN', 'truefalsn')"/>
      <xsl:choose>
        <xsl:when test="$name = '' or contains($name, ' ')"/>
        <xsl:when test="($first = &quot;'&quot; or $first = '&quot;') and $last = $first and string-length($value) &gt; 1
                        and not(contains(substring($value, 2, string-length($value) - 2), $first))">
          <constant name="{$name}" value="{substring($value, 2, string-length($value) - 2)}"/>
        </xsl:when>
        <xsl:when test="$value != '' and (translate($value, '0123456789.-', '') = '' or $lower = 'true' or $lower = 'false' or $lower = 'null')">
          <constant name="{$name}" value="{$value}"/>
        </xsl:when>
      </xsl:choose>
      <xsl:call-template name="constants">
        <xsl:with-param name="list" select="substring($list, $end + 1)"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The position of the comma that ends the first item of TEXT (outside quotes and brackets), or
       one past its end. Each step jumps to the next quote, bracket or comma (inside quotes, to the
       next backslash or closing quote), so a long string costs one step, not one a character. -->
  <xsl:variable name="php-item-marks">()[]'"</xsl:variable>
  <xsl:template name="php-item-end">
    <xsl:param name="text"/>
    <xsl:param name="at" select="1"/>
    <xsl:param name="depth" select="0"/>
    <xsl:param name="quote" select="''"/>
    <xsl:variable name="marks">
      <xsl:choose>
        <xsl:when test="$quote != ''"><xsl:value-of select="translate(substring($text, $at), '\', $quote)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="translate(substring($text, $at), $php-item-marks, ',,,,,,')"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="mark" select="concat($quote, substring(',', 1, number($quote = '')))"/>
    <xsl:variable name="to" select="$at + string-length(substring-before($marks, $mark))"/>
    <xsl:variable name="c" select="substring($text, $to, 1)"/>
    <xsl:choose>
      <xsl:when test="not(contains($marks, $mark))"><xsl:value-of select="string-length($text) + 1"/></xsl:when>
      <xsl:when test="$quote != ''">
        <xsl:call-template name="php-item-end">
          <xsl:with-param name="text" select="$text"/><xsl:with-param name="at" select="$to + 1 + number($c = '\')"/>
          <xsl:with-param name="depth" select="$depth"/><xsl:with-param name="quote" select="substring($quote, 1, number($c = '\'))"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$c = ',' and $depth = 0"><xsl:value-of select="$to"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="php-item-end">
          <xsl:with-param name="text" select="$text"/><xsl:with-param name="at" select="$to + 1"/>
          <xsl:with-param name="depth" select="$depth + number($c = '(' or $c = '[') - number($c = ')' or $c = ']')"/>
          <xsl:with-param name="quote" select="concat(substring($c, 1, number($c = &quot;'&quot; or $c = '&quot;')), '')"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A private property (the current variable) is no property of the subclasses. -->
  <xsl:template name="private-property">
    <xsl:if test="contains(translate(concat(' ', normalize-space(concat(@list-declaration, substring-before(@content-before, concat('$', @name)))), ' '), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), ' private ')">
      <xsl:attribute name="private">true</xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!-- The names of a comma-separated list (ended by a comma), each resolved, between blanks. -->
  <xsl:template name="resolve-list">
    <xsl:param name="list"/>
    <xsl:variable name="name" select="normalize-space(substring-before($list, ','))"/>
    <xsl:if test="$name != ''">
      <xsl:text> </xsl:text>
      <xsl:call-template name="resolve">
        <xsl:with-param name="name" select="$name"/>
      </xsl:call-template>
      <xsl:text> </xsl:text>
    </xsl:if>
    <xsl:if test="contains(substring-after($list, ','), ',')">
      <xsl:call-template name="resolve-list">
        <xsl:with-param name="list" select="substring-after($list, ',')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The full name a group import gives the alias FIRST, else nothing: ITEMS is the braced
       list's inside, ended by a comma. -->
  <xsl:template name="group-import">
    <xsl:param name="first"/>
    <xsl:param name="prefix"/>
    <xsl:param name="items"/>
    <xsl:variable name="item" select="normalize-space(substring-before($items, ','))"/>
    <xsl:variable name="path">
      <xsl:choose>
        <xsl:when test="contains($item, ' as ')"><xsl:value-of select="normalize-space(substring-before($item, ' as '))"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$item"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="alias">
      <xsl:choose>
        <xsl:when test="contains($item, ' as ')"><xsl:value-of select="normalize-space(substring-after($item, ' as '))"/></xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="last-segment">
            <xsl:with-param name="text" select="$path"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$item != '' and $alias = $first"><xsl:value-of select="concat($prefix, $path)"/></xsl:when>
      <xsl:when test="contains(substring-after($items, ','), ',')">
        <xsl:call-template name="group-import">
          <xsl:with-param name="first" select="$first"/>
          <xsl:with-param name="prefix" select="$prefix"/>
          <xsl:with-param name="items" select="substring-after($items, ',')"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The PHP code the importers read as statements, with what resolves its class names (the
       namespace and the use imports, group imports one by one): the bodies of the static
       loadMetadata methods of classes that no class annotation maps (Doctrine's static PHP
       mapping), the methods of classes extending a builder (a class whose name ends in
       "Builder"), a file's own statements when it declares no class (a mapping file of Doctrine's
       PHP driver), and the statements anywhere that configure resources or Doctrine's
       resolve_target_entities (also a bundle's buildPersistence(), the resolved target listener's
       addResolveTargetEntity() and the container parameters read in the same method). Each statement: its class and
       method (empty outside one), its line, its text; kind "block" for a control structure, whose
       header alone is given.
       MAPPED: the classes the stylesheet maps. -->
  <xsl:template name="php-code">
    <xsl:param name="mapped" select="/.."/>
    <!-- Membership in MAPPED last: a union with it per class of a file of many classes is slow. -->
    <xsl:variable name="static" select="//class/function[translate(@name, 'LOADMET', 'loadmet') = 'loadmetadata']
                                        [contains(concat(' ', @member-access-modifier, ' '), ' static ')]
                                        [not(count(.. | $mapped) = count($mapped))]"/>
    <xsl:variable name="builders" select="//class[substring(normalize-space(@extends), string-length(normalize-space(@extends)) - 6) = 'Builder']/function"/>
    <xsl:variable name="driver" select="/ast[not(//class)][.//*[contains(concat(@content-before, @content), '$metadata')
                                        or (starts-with(translate(normalize-space(@content), 'RETUN', 'retun'), 'return ')
                                            and (contains(translate(@content, 'FUNCTIO', 'functio'), 'function') or contains(translate(@content, 'FN', 'fn'), 'fn')))]]"/>
    <xsl:variable name="configuring" select="//*[self::variable or self::command or self::unknown]
        [contains(concat(@content-before, @content), 'scalarNode(') or contains(concat(@content-before, @content), 'TreeBuilder(')
         or contains(concat(@content-before, @content), 'prependExtensionConfig(') or contains(concat(@content-before, @content), 'loadFromExtension(')
         or contains(concat(@content-before, @content), '->extension(') or contains(concat(@content-before, @content), 'resolve_target_')
         or contains(concat(@content-before, @content), 'buildPersistence(') or contains(concat(@content-before, @content), 'addResolveTarget')
         or (contains(concat(@content-before, @content), 'getParameter(')
             and ancestor::function[1]//*[contains(concat(@content-before, @content), 'addResolveTarget')])]"/>
    <xsl:variable name="statements" select="$static/*[self::variable or self::command or self::unknown or self::block-command]
                                            | $builders/*[self::variable or self::command or self::unknown or self::block-command]
                                            | $driver/*[self::variable or self::command or self::unknown or self::block-command]
                                            | $configuring"/>
    <xsl:if test="$statements">
      <php-code namespace="{$namespace}" file="{$file}">
        <xsl:for-each select="$aliases">
          <use namespace="{@namespace}">
            <xsl:attribute name="alias">
              <xsl:choose>
                <xsl:when test="@alias != ''"><xsl:value-of select="@alias"/></xsl:when>
                <xsl:otherwise>
                  <xsl:call-template name="last-segment"><xsl:with-param name="text" select="string(@namespace)"/></xsl:call-template>
                </xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </use>
        </xsl:for-each>
        <xsl:for-each select="$group-aliases">
          <xsl:call-template name="group-uses">
            <xsl:with-param name="prefix" select="string(@type)"/>
            <xsl:with-param name="items" select="concat(translate(@namespace, '{}', ''), ',')"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:for-each select="$statements">
          <statement method="{ancestor::function[1]/@name}">
            <xsl:attribute name="class">
              <xsl:if test="ancestor::class">
                <xsl:value-of select="concat($namespace, substring('\', 1, number($namespace != '')), ancestor::class[1]/@name)"/>
              </xsl:if>
            </xsl:attribute>
            <xsl:if test="ancestor::function[1]/@parameters">
              <xsl:attribute name="parameters"><xsl:value-of select="ancestor::function[1]/@parameters"/></xsl:attribute>
            </xsl:if>
            <xsl:if test="self::block-command">
              <xsl:attribute name="kind">block</xsl:attribute>
            </xsl:if>
            <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
            <xsl:value-of select="concat(@content-before, @content)"/>
          </statement>
        </xsl:for-each>
        <!-- The declared types of the statically mapped classes' properties (Doctrine's typed-field
             mapper types a field, and names an association's target, from them). -->
        <xsl:for-each select="$static/../variable[starts-with(translate(normalize-space(concat(@list-declaration, @content-before)), 'PVAR', 'pvar'), 'p') or starts-with(translate(normalize-space(concat(@list-declaration, @content-before)), 'PVAR', 'pvar'), 'var')]">
          <xsl:variable name="type"><xsl:call-template name="property-type"/></xsl:variable>
          <xsl:if test="string($type) != ''">
            <property name="{@name}">
              <xsl:attribute name="class">
                <xsl:value-of select="concat($namespace, substring('\', 1, number($namespace != '')), ../@name)"/>
              </xsl:attribute>
              <xsl:attribute name="type">
                <xsl:choose>
                  <xsl:when test="contains('|int|bool|float|string|array|', concat('|', $type, '|'))"><xsl:value-of select="$type"/></xsl:when>
                  <xsl:otherwise>
                    <xsl:call-template name="resolve"><xsl:with-param name="name" select="string($type)"/></xsl:call-template>
                  </xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
            </property>
          </xsl:if>
        </xsl:for-each>
        <xsl:for-each select="$builders/..">
          <builder name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}">
            <xsl:attribute name="extends">
              <xsl:call-template name="resolve"><xsl:with-param name="name" select="normalize-space(@extends)"/></xsl:call-template>
            </xsl:attribute>
          </builder>
        </xsl:for-each>
      </php-code>
    </xsl:if>
  </xsl:template>

  <xsl:template name="group-uses">
    <xsl:param name="prefix"/>
    <xsl:param name="items"/>
    <xsl:variable name="item" select="normalize-space(substring-before($items, ','))"/>
    <xsl:if test="$item != ''">
      <xsl:variable name="path" select="normalize-space(concat(substring-before($item, ' as '), substring($item, 1, 100000 * not(contains($item, ' as ')))))"/>
      <use namespace="{concat($prefix, $path)}">
        <xsl:attribute name="alias">
          <xsl:choose>
            <xsl:when test="contains($item, ' as ')"><xsl:value-of select="normalize-space(substring-after($item, ' as '))"/></xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="last-segment"><xsl:with-param name="text" select="$path"/></xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
      </use>
    </xsl:if>
    <xsl:if test="contains(substring-after($items, ','), ',')">
      <xsl:call-template name="group-uses">
        <xsl:with-param name="prefix" select="$prefix"/>
        <xsl:with-param name="items" select="substring-after($items, ',')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A class name as PHP resolves it in this file; a quoted name with a namespace is a full name,
       as Doctrine reads it. -->
  <xsl:template name="resolve">
    <xsl:param name="name"/>
    <xsl:param name="quoted" select="false()"/>
    <xsl:variable name="plain">
      <xsl:choose>
        <xsl:when test="translate(substring($name, string-length($name) - 6), 'CLASS', 'class') = '::class'">
          <xsl:value-of select="substring($name, 1, string-length($name) - 7)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="first">
      <xsl:choose>
        <xsl:when test="contains($plain, '\')"><xsl:value-of select="substring-before($plain, '\')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$plain"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="alias" select="$aliases[@alias = $first or ((not(@alias) or @alias = '')
        and (@namespace = $first or substring(@namespace, string-length(@namespace) - string-length($first)) = concat('\', $first)))][1]"/>
    <xsl:variable name="grouped">
      <xsl:if test="not($alias) and not(starts-with($plain, '\'))">
        <xsl:for-each select="$group-aliases">
          <xsl:call-template name="group-import">
            <xsl:with-param name="first" select="$first"/>
            <xsl:with-param name="prefix" select="string(@type)"/>
            <xsl:with-param name="items" select="concat(translate(@namespace, '{}', ''), ',')"/>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="lower-plain" select="translate($plain, 'ELFSTAIC', 'elfstaic')"/>
    <xsl:choose>
      <!-- self and static: the class the name stands in. -->
      <xsl:when test="($lower-plain = 'self' or $lower-plain = 'static') and ancestor-or-self::class">
        <xsl:value-of select="concat($namespace, substring('\', 1, number($namespace != '')), ancestor-or-self::class[1]/@name)"/>
      </xsl:when>
      <!-- parent: the class's parent. -->
      <xsl:when test="string-length($plain) = 6 and translate($plain, 'PARENT', 'parent') = 'parent' and normalize-space(ancestor-or-self::class[1]/@extends) != ''">
        <xsl:for-each select="ancestor-or-self::class[1]">
          <xsl:call-template name="resolve"><xsl:with-param name="name" select="normalize-space(@extends)"/></xsl:call-template>
        </xsl:for-each>
      </xsl:when>
      <xsl:when test="starts-with($plain, '\')"><xsl:value-of select="substring($plain, 2)"/></xsl:when>
      <xsl:when test="$quoted and contains($plain, '\')"><xsl:value-of select="$plain"/></xsl:when>
      <xsl:when test="$alias"><xsl:value-of select="concat($alias/@namespace, substring-after($plain, $first))"/></xsl:when>
      <xsl:when test="string($grouped) != ''"><xsl:value-of select="concat($grouped, substring-after($plain, $first))"/></xsl:when>
      <xsl:when test="$namespace != ''"><xsl:value-of select="concat($namespace, '\', $plain)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$plain"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The value of a key of an annotation (the given node), or its first plain value. A value in
       parentheses, length=(20) or length=((20)), is read as the value it holds: every element between
       the key and the value is a "(" group of one. $depth is the key's number of ancestors. -->
  <xsl:template name="value">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:variable name="depth" select="count($of[1]/ancestor-or-self::*)"/>
    <xsl:value-of select="($of/annotation-key-value[@name = $key]/annotation-value
                           | $of/annotation-key-value[@name = $key]/annotation-array[@group-begin = '('][count(*) = 1]//annotation-value[not(ancestor::*[count(ancestor::*) &gt; $depth][not(self::annotation-array[@group-begin = '('][count(*) = 1])])])/@value"/>
  </xsl:template>

  <!-- The mapping annotations whose first plain value is their first constructor parameter (both a
       doc-block annotation and a PHP 8 attribute pass it so): ANNOTATION:KEY between bars. Empty
       parentheses, @ORM\JoinTable(), pass none: their empty value has no @value. -->
  <xsl:variable name="first-parameters"
                select="concat('|Doctrine\ORM\Mapping\Table:name|Doctrine\ORM\Mapping\Column:name|Doctrine\ORM\Mapping\Entity:repositoryClass',
                               '|Doctrine\ORM\Mapping\JoinColumn:name|Doctrine\ORM\Mapping\InverseJoinColumn:name|Doctrine\ORM\Mapping\ManyToOne:targetEntity',
                               '|Doctrine\ORM\Mapping\OneToOne:mappedBy|Doctrine\ORM\Mapping\OneToMany:mappedBy|Doctrine\ORM\Mapping\ManyToMany:targetEntity',
                               '|Doctrine\ORM\Mapping\Embedded:class|Doctrine\ORM\Mapping\UniqueConstraint:name|Doctrine\ORM\Mapping\DiscriminatorColumn:name',
                               '|Doctrine\ORM\Mapping\JoinTable:name|')"/>

  <!-- The values of doc-block annotations that name a constant of static:: or parent::, which
       Doctrine's annotation reader does not resolve (it resolves self:: only). -->
  <xsl:key name="refused-constant"
           match="annotation-value[not(@encapsuler)][not(ancestor::annotations[1]/@group-begin = '#[')]
                                  [translate(substring(@value, 1, 8), 'STAICPREN', 'staicpren') = 'static::'
                                   or translate(substring(@value, 1, 8), 'STAICPREN', 'staicpren') = 'parent::']"
           use="generate-id()"/>

  <!-- Copies a key's scalar value as an attribute. A doc block's constant of static:: or parent::,
       which Doctrine's annotation reader does not resolve, is left out (told by "refused-constants"). -->
  <xsl:template name="attribute">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:param name="name" select="$key"/>
    <xsl:variable name="depth" select="count($of[1]/ancestor-or-self::*)"/>
    <xsl:variable name="value" select="$of/annotation-key-value[@name = $key]/annotation-value
                                       | $of/annotation-key-value[@name = $key]/annotation-array[@group-begin = '('][count(*) = 1]//annotation-value[not(ancestor::*[count(ancestor::*) &gt; $depth][not(self::annotation-array[@group-begin = '('][count(*) = 1])])]
                                       | $of[not(annotation-key-value[@name = $key])]
                                            [contains($first-parameters, concat('|', @full-name, ':', $key, '|'))]/annotation-value[1][@value]"/>
    <!-- An expression (self::A * 2) is its first operand here, the rest the values after its key. -->
    <xsl:choose>
      <xsl:when test="$of/annotation-value and $value[1]/parent::annotation-key-value/following-sibling::*[1][self::annotation-value]">
        <xsl:variable name="pair" select="$value[1]/parent::annotation-key-value"/>
        <xsl:call-template name="expression-attribute">
          <xsl:with-param name="terms" select="$value[1] | $pair/following-sibling::annotation-value[generate-id(preceding-sibling::annotation-key-value[1]) = generate-id($pair)]"/>
          <xsl:with-param name="name" select="$name"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$value and not(contains($value/@value, '::') and (translate(substring($value[1]/@value, 1, 8), 'STAICPREN', 'staicpren') = 'static::' or translate(substring($value[1]/@value, 1, 8), 'STAICPREN', 'staicpren') = 'parent::')
                                    and key('refused-constant', generate-id($value[1])))">
        <xsl:attribute name="{$name}">
          <xsl:choose>
            <xsl:when test="$value[1]/ancestor::annotations[1]/@group-begin = '#[' and not($value[1]/@encapsuler)">
              <xsl:call-template name="number-literal"><xsl:with-param name="text" select="string($value/@value)"/></xsl:call-template>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="$value/@value"/></xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:if test="contains($value/@value, '::')">
          <xsl:call-template name="constant-attribute">
            <xsl:with-param name="value" select="$value"/>
            <xsl:with-param name="name" select="$name"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- A PHP number literal as PHP reads it, in decimal: 1_000 is 1000, 0x20 32, 0o17 and 017 15, 0b101
       5; a hexadecimal, octal or binary one of 2^1024 or more, which PHP reads as a float past the
       largest double, INF (its digits are read a step each, more than a stylesheet may nest); any
       other text as it stands. -->
  <xsl:template name="number-literal">
    <xsl:param name="text"/>
    <xsl:variable name="sign" select="substring('-', 1, number(starts-with($text, '-')))"/>
    <xsl:variable name="digits" select="translate(substring($text, 1 + string-length($sign)), '_', '')"/>
    <xsl:variable name="prefix" select="translate(substring($digits, 1, 2), 'XBO', 'xbo')"/>
    <xsl:variable name="rest" select="substring($digits, 3)"/>
    <xsl:variable name="grouped" select="contains($text, '_') and not(contains($text, '__')) and not(contains($text, '_.'))
                                         and not(contains($text, '._')) and substring($text, string-length($text)) != '_'"/>
    <!-- The significant digits of a prefixed literal (or of an octal one written with a bare 0), and
         how many of them reach 2^1024: 257 hexadecimal, 343 octal, 1025 binary. -->
    <xsl:variable name="radix-digits" select="concat(substring($rest, 1, string-length($rest) * ($prefix = '0x' or $prefix = '0b' or $prefix = '0o')),
                                                     substring($digits, 2, string-length($digits) * not(contains('0x0b0o', $prefix)) * starts-with($digits, '0')))"/>
    <xsl:variable name="lead" select="substring(translate($radix-digits, '0', ''), 1, 1)"/>
    <xsl:variable name="significant" select="string-length(substring-after($radix-digits, $lead)) + 1"/>
    <!-- Those digits from the first that is not 0 (none for a zero): leading zeros add no step. -->
    <xsl:variable name="from-lead" select="substring($radix-digits, (string-length(substring-before($radix-digits, $lead)) + 1) * ($lead != '')
                                                                    + (string-length($radix-digits) + 1) * ($lead = ''))"/>
    <xsl:variable name="infinite" select="$lead != '' and (($prefix = '0x' and $significant &gt; 256) or ($prefix = '0b' and $significant &gt; 1024)
                                          or (($prefix = '0o' or not(contains('0x0b', $prefix))) and $significant &gt; 342))"/>
    <!-- PHP reads a binary literal past PHP_INT_MAX a digit at a time as value * 2 + c - '0' in
         doubles, the character's code added and taken away: past 2^59 the sum rounds so that later
         digits drop, and a value that reaches a power of two there falls a step below it. So one of
         1,025 digits is the largest double where its first 60 so read fall below 2^59 (0b1 and 1,024
         zeros), else INF, and one of 1,024 whose exact value would round to INF (its first 54 digits
         1) is the largest double too, as PHP prints either. -->
    <xsl:variable name="binary-top">
      <xsl:if test="$prefix = '0b' and translate($rest, '01', '') = '' and ($significant = 1025 or $significant = 1024 and starts-with($from-lead, '111111111111111111111111111111111111111111111111111111'))">
        <xsl:choose>
          <xsl:when test="$significant = 1024">max</xsl:when>
          <xsl:otherwise>
            <xsl:variable name="read">
              <xsl:call-template name="binary-double"><xsl:with-param name="digits" select="substring($from-lead, 1, 60)"/></xsl:call-template>
            </xsl:variable>
            <xsl:if test="$read = 'below'">max</xsl:if>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$binary-top = 'max'">
        <xsl:value-of select="concat($sign, '179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368')"/>
      </xsl:when>
      <xsl:when test="$infinite and (($prefix = '0x' and translate($rest, '0123456789abcdefABCDEF', '') = '')
                                     or ($prefix = '0b' and translate($rest, '01', '') = '')
                                     or ($prefix = '0o' and translate($rest, '01234567', '') = '')
                                     or (not(contains('0x0b0o', $prefix)) and translate($digits, '01234567', '') = ''))">
        <xsl:value-of select="concat($sign, 'INF')"/>
      </xsl:when>
      <xsl:when test="$prefix = '0x' and $rest != '' and translate($rest, '0123456789abcdefABCDEF', '') = ''">
        <xsl:value-of select="$sign"/>
        <xsl:call-template name="radix-value"><xsl:with-param name="digits" select="translate($from-lead, 'ABCDEF', 'abcdef')"/><xsl:with-param name="radix" select="16"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$prefix = '0b' and $rest != '' and translate($rest, '01', '') = ''">
        <xsl:value-of select="$sign"/>
        <xsl:call-template name="radix-value"><xsl:with-param name="digits" select="$from-lead"/><xsl:with-param name="radix" select="2"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$prefix = '0o' and $rest != '' and translate($rest, '01234567', '') = ''">
        <xsl:value-of select="$sign"/>
        <xsl:call-template name="radix-value"><xsl:with-param name="digits" select="$from-lead"/><xsl:with-param name="radix" select="8"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="starts-with($digits, '0') and string-length($digits) &gt; 1 and translate($digits, '01234567', '') = ''">
        <xsl:value-of select="$sign"/>
        <xsl:call-template name="radix-value"><xsl:with-param name="digits" select="$from-lead"/><xsl:with-param name="radix" select="8"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$grouped and $digits != '' and translate($digits, '0123456789.eE+-', '') = '' and string(number($digits)) != 'NaN'">
        <xsl:value-of select="concat($sign, $digits)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "below" where binary DIGITS (60 of them), read as PHP reads a binary literal past PHP_INT_MAX
       (VALUE the double of those read so far), fall below 2^59. -->
  <xsl:template name="binary-double">
    <xsl:param name="digits"/>
    <xsl:param name="value" select="0"/>
    <xsl:choose>
      <xsl:when test="$digits != ''">
        <xsl:call-template name="binary-double">
          <xsl:with-param name="digits" select="substring($digits, 2)"/>
          <xsl:with-param name="value" select="$value * 2 + (48 + number(substring($digits, 1, 1))) - 48"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$value &lt; 536870912 * 1073741824">below</xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- DIGITS of RADIX in decimal, exactly, whatever their number (0x7FFFFFFFFFFFFFFF is
       9223372036854775807): VALUE, the digits read so far, times RADIX to the power of the digits
       taken plus their value, a step taking one hexadecimal, two octal or six binary digits (a
       factor of 16 or 64; the first step those the others leave over), so that 1024 binary digits
       nest no deeper than a stylesheet may. -->
  <xsl:template name="radix-value">
    <xsl:param name="digits"/>
    <xsl:param name="radix"/>
    <xsl:param name="value" select="'0'"/>
    <xsl:choose>
      <xsl:when test="$digits = ''">
        <xsl:variable name="lead" select="substring(translate($value, '0', ''), 1, 1)"/>
        <xsl:choose>
          <xsl:when test="$lead = ''">0</xsl:when>
          <xsl:otherwise><xsl:value-of select="concat($lead, substring-after($value, $lead))"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="width" select="1 + ($radix = 8) + 5 * ($radix = 2)"/>
        <xsl:variable name="take" select="(string-length($digits) - 1) mod $width + 1"/>
        <xsl:variable name="chunk">
          <xsl:call-template name="radix-chunk">
            <xsl:with-param name="digits" select="substring($digits, 1, $take)"/>
            <xsl:with-param name="radix" select="$radix"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:call-template name="radix-value">
          <xsl:with-param name="digits" select="substring($digits, $take + 1)"/>
          <xsl:with-param name="radix" select="$radix"/>
          <xsl:with-param name="value">
            <xsl:call-template name="decimal-times-plus">
              <xsl:with-param name="text" select="$value"/>
              <xsl:with-param name="factor" select="number(substring-before(substring-after(' 2:1=2 2:2=4 2:3=8 2:4=16 2:5=32 2:6=64 8:1=8 8:2=64 16:1=16 ',
                                                                                         concat(' ', $radix, ':', $take, '=')), ' '))"/>
              <xsl:with-param name="carry" select="number($chunk)"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The value of a few DIGITS of RADIX (hexadecimal ones in lower case), VALUE those read so far. -->
  <xsl:template name="radix-chunk">
    <xsl:param name="digits"/>
    <xsl:param name="radix"/>
    <xsl:param name="value" select="0"/>
    <xsl:choose>
      <xsl:when test="$digits = ''"><xsl:value-of select="$value"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="radix-chunk">
          <xsl:with-param name="digits" select="substring($digits, 2)"/>
          <xsl:with-param name="radix" select="$radix"/>
          <xsl:with-param name="value" select="$value * $radix + string-length(substring-before('0123456789abcdef', substring($digits, 1, 1)))"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The decimal digits TEXT times FACTOR plus CARRY (both at most 64), in parts of 14 digits from
       the right, which a double holds exactly times 64; each part but the highest is written with its
       leading zeros. -->
  <xsl:template name="decimal-times-plus">
    <xsl:param name="text"/>
    <xsl:param name="factor"/>
    <xsl:param name="carry"/>
    <xsl:choose>
      <xsl:when test="$text = ''">
        <xsl:if test="$carry &gt; 0"><xsl:value-of select="$carry"/></xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="high" select="(string-length($text) - 14) * (string-length($text) &gt; 14)"/>
        <xsl:variable name="part" select="number(substring($text, $high + 1)) * $factor + $carry"/>
        <xsl:variable name="low" select="$part mod 100000000000000"/>
        <xsl:call-template name="decimal-times-plus">
          <xsl:with-param name="text" select="substring($text, 1, $high)"/>
          <xsl:with-param name="factor" select="$factor"/>
          <xsl:with-param name="carry" select="($part - $low) div 100000000000000"/>
        </xsl:call-template>
        <xsl:value-of select="format-number($low, '00000000000000')"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An argument written as an expression of TERMS (operands and the operators between them): NAME
       holds its text as written; in an attribute, NAME-expression its terms (an operand: "c" and a
       constant's full name, "s" and a string, "n" and a number; an operator: "o" and it), each ended
       by U+E000, whose value the merge takes where every constant is known (mappedClasses.xslt). A
       doc block's is left out: Doctrine's annotation reader reads no expression (told by the
       framework's stylesheet). -->
  <xsl:variable name="term-end" select="'&#xE000;'"/>
  <xsl:template name="expression-attribute">
    <xsl:param name="terms"/>
    <xsl:param name="name"/>
    <xsl:if test="$terms[1]/ancestor::annotations[1]/@group-begin = '#['">
    <xsl:attribute name="{$name}">
      <xsl:for-each select="$terms">
        <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
        <xsl:value-of select="concat(@encapsuler, @value, @encapsuler)"/>
      </xsl:for-each>
    </xsl:attribute>
    <xsl:if test="not($terms[contains(@value, $term-end)])">
      <!-- has-expression marks the element: the merge looks for expressions only there. -->
      <xsl:attribute name="has-expression">true</xsl:attribute>
      <xsl:attribute name="{$name}-expression">
        <xsl:for-each select="$terms">
          <xsl:choose>
            <xsl:when test="@encapsuler"><xsl:value-of select="concat('s', @value)"/></xsl:when>
            <xsl:when test="string-length(@value) = 1 and contains('+-*.', @value)"><xsl:value-of select="concat('o', @value)"/></xsl:when>
            <xsl:when test="contains(@value, '::') and translate(@value, 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_\:', '') = ''
                            and not(contains(substring-after(@value, '::'), ':'))">
              <xsl:text>c</xsl:text>
              <xsl:call-template name="resolve"><xsl:with-param name="name" select="substring-before(@value, '::')"/></xsl:call-template>
              <xsl:value-of select="concat('::', substring-after(@value, '::'))"/>
            </xsl:when>
            <xsl:when test="string(number(@value)) != 'NaN'"><xsl:value-of select="concat('n', @value)"/></xsl:when>
            <!-- Anything else makes the expression one the merge does not read. -->
            <xsl:otherwise><xsl:value-of select="concat('x', @value)"/></xsl:otherwise>
          </xsl:choose>
          <xsl:value-of select="$term-end"/>
        </xsl:for-each>
      </xsl:attribute>
    </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- A value written as a class constant (self::LENGTH, Limits::CODE): attribute NAME-constant holds
       the constant's full name, whose literal value the merged pieces take where a class of the
       project declares it (mappedClasses.xslt). -->
  <xsl:template name="constant-attribute">
    <xsl:param name="value"/>
    <xsl:param name="name"/>
    <xsl:variable name="text" select="string($value/@value)"/>
    <xsl:variable name="class" select="substring-before($text, '::')"/>
    <xsl:variable name="constant" select="substring-after($text, '::')"/>
    <xsl:if test="$class != '' and $constant != '' and translate($constant, 'CLASS', 'class') != 'class' and not($value/@encapsuler)
                  and translate($text, 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_\:', '') = ''
                  and not(contains($constant, ':'))">
      <xsl:attribute name="{$name}-constant">
        <xsl:call-template name="resolve"><xsl:with-param name="name" select="$class"/></xsl:call-template>
        <xsl:value-of select="concat('::', $constant)"/>
      </xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template name="class-attribute">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:param name="name"/>
    <xsl:variable name="depth" select="count($of[1]/ancestor-or-self::*)"/>
    <xsl:variable name="value" select="$of/annotation-key-value[@name = $key]/annotation-value
                                       | $of/annotation-key-value[@name = $key]/annotation-array[@group-begin = '('][count(*) = 1]//annotation-value[not(ancestor::*[count(ancestor::*) &gt; $depth][not(self::annotation-array[@group-begin = '('][count(*) = 1])])]
                                       | $of[not(annotation-key-value[@name = $key])]
                                            [contains($first-parameters, concat('|', @full-name, ':', $key, '|'))]/annotation-value[1][@value]"/>
    <xsl:if test="$value">
      <xsl:attribute name="{$name}">
        <xsl:call-template name="resolve">
          <xsl:with-param name="name" select="string($value/@value)"/>
          <xsl:with-param name="quoted" select="boolean($value/@encapsuler)"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:call-template name="written-attribute">
        <xsl:with-param name="of" select="$of"/>
        <xsl:with-param name="value" select="$value"/>
        <xsl:with-param name="name" select="$name"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Doctrine's doc-block parser takes a qualified X\Y::class that names no class below the
       file's namespace (and whose X is no import) as the full name X\Y; a PHP 8 attribute resolves
       it in the namespace, as PHP does. For a doc-block, attribute NAME-written holds X\Y: the
       merged pieces choose it when they know no class of the resolved name but one of that name. -->
  <xsl:template name="written-attribute">
    <xsl:param name="of"/>
    <xsl:param name="value"/>
    <xsl:param name="name"/>
    <xsl:variable name="text" select="string($value/@value)"/>
    <xsl:variable name="plain" select="substring($text, 1, string-length($text) - 7)"/>
    <xsl:variable name="first" select="substring-before($plain, '\')"/>
    <xsl:if test="starts-with(normalize-space($of/@original-content), '@') and not($value/@encapsuler)
                  and translate(substring($text, string-length($text) - 6), 'CLASS', 'class') = '::class' and contains($plain, '\')
                  and not(starts-with($plain, '\')) and $namespace != ''
                  and not($aliases[@alias = $first or ((not(@alias) or @alias = '')
                          and (@namespace = $first or substring(@namespace, string-length(@namespace) - string-length($first)) = concat('\', $first)))])">
      <xsl:attribute name="{$name}-written"><xsl:value-of select="$plain"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!-- The declared PHP type of a property, without "?" or "|null" (PHP reads T|null as ?T); empty
       when it has none or names no single type (a union, an intersection A&B, a DNF (A&B)|null),
       which the ORMs' metadata does not take for a target or a field's type. -->
  <xsl:template name="property-type">
    <xsl:variable name="last">
      <xsl:call-template name="after-last">
        <xsl:with-param name="text">
          <xsl:call-template name="type-spaces">
            <xsl:with-param name="text">
              <xsl:variable name="uncommented">
                <xsl:call-template name="without-comments">
                  <xsl:with-param name="text" select="concat(@list-declaration, substring-before(@content-before, concat('$', @name)))"/>
                </xsl:call-template>
              </xsl:variable>
              <xsl:value-of select="normalize-space($uncommented)"/>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:with-param>
        <xsl:with-param name="separator" select="' '"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="word">
      <xsl:choose>
        <xsl:when test="translate(substring($last, string-length($last) - 4), 'NUL', 'nul') = '|null' and not(contains(substring($last, 1, string-length($last) - 5), '|'))">
          <xsl:value-of select="substring($last, 1, string-length($last) - 5)"/>
        </xsl:when>
        <xsl:when test="translate(substring($last, 1, 5), 'NUL', 'nul') = 'null|' and not(contains(substring($last, 6), '|'))"><xsl:value-of select="substring($last, 6)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$last"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- Keywords and the scalar types in any case, as PHP reads them (lower case checked first). -->
    <xsl:choose>
      <xsl:when test="$word = 'public' or $word = 'protected' or $word = 'private' or $word = 'static' or $word = 'readonly' or $word = 'var' or $word = ''"/>
      <xsl:when test="contains($word, '|') or contains($word, '&amp;') or contains($word, '(')"/>
      <xsl:when test="contains('ABCDEFGHIJKLMNOPQRSTUVWXYZ', substring($word, 1 + starts-with($word, '?'), 1))">
        <xsl:variable name="lower" select="translate($word, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ?', 'abcdefghijklmnopqrstuvwxyz')"/>
        <xsl:choose>
          <xsl:when test="$lower = 'public' or $lower = 'protected' or $lower = 'private' or $lower = 'static' or $lower = 'readonly' or $lower = 'var'"/>
          <xsl:when test="contains('|int|bool|float|string|array|iterable|mixed|object|callable|self|static|', concat('|', $lower, '|'))"><xsl:value-of select="$lower"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="translate($word, '?', '')"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="translate($word, '?', '')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text with each comment (/* */, // and # to the line's end, not #[) a space, as PHP reads
       it between a property's words (Owner /* the owner */ | null). -->
  <xsl:template name="without-comments">
    <xsl:param name="text"/>
    <xsl:variable name="block" select="string-length(substring-before(concat($text, '/*'), '/*'))"/>
    <xsl:variable name="line" select="string-length(substring-before(concat($text, '//'), '//'))"/>
    <xsl:variable name="hash" select="string-length(substring-before(concat($text, '#'), '#'))"/>
    <xsl:choose>
      <xsl:when test="$block &lt; string-length($text) and $block &lt;= $line and $block &lt;= $hash">
        <xsl:value-of select="concat(substring($text, 1, $block), ' ')"/>
        <xsl:call-template name="without-comments">
          <xsl:with-param name="text" select="substring-after(substring($text, $block + 3), '*/')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$hash &lt; string-length($text) and $hash &lt; $line and substring($text, $hash + 2, 1) = '['">
        <xsl:value-of select="substring($text, 1, $hash + 2)"/>
        <xsl:call-template name="without-comments">
          <xsl:with-param name="text" select="substring($text, $hash + 3)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$line &lt; string-length($text) or $hash &lt; string-length($text)">
        <xsl:variable name="at" select="$line + ($hash - $line) * ($hash &lt; $line)"/>
        <xsl:value-of select="concat(substring($text, 1, $at), ' ')"/>
        <xsl:call-template name="without-comments">
          <xsl:with-param name="text" select="substring-after(substring($text, $at + 1), '&#10;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text without the spaces PHP allows around a type's "|", "&", "(" and ")" (User | null). -->
  <xsl:template name="type-spaces">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, ' ')">
        <xsl:variable name="before" select="substring-before($text, ' ')"/>
        <xsl:variable name="after" select="substring-after($text, ' ')"/>
        <xsl:value-of select="$before"/>
        <xsl:if test="not(contains('|&amp;()', substring($before, string-length($before), 1)) and string-length($before) &gt; 0) and not(contains('|&amp;()', substring($after, 1, 1)) and string-length($after) &gt; 0)">
          <xsl:text> </xsl:text>
        </xsl:if>
        <xsl:call-template name="type-spaces">
          <xsl:with-param name="text" select="$after"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The line on which the current element (a class or a member) starts, after its doc block:
       1 and the line breaks of the source text before it. The tree keeps that text whole: the
       elements before it (an annotation by its original text), the opening text of the elements
       around it, and its own annotations, which stand before it in the source. An element's own
       text is what is written back to the source: the facts kept beside it (a function's
       parameters, a variable's assignment) repeat part of it. -->
  <xsl:template name="line">
    <xsl:variable name="id" select="generate-id()"/>
    <xsl:variable name="at">
      <xsl:for-each select="$breaks-document"><xsl:value-of select="key('breaks', $id)/@before"/></xsl:for-each>
    </xsl:variable>
    <!-- Every element before it in document order, the elements around it whole. -->
    <xsl:variable name="before">
      <xsl:choose>
        <xsl:when test="string($at) != ''"><xsl:value-of select="$at"/></xsl:when>
        <xsl:otherwise>
          <xsl:variable name="each">
            <xsl:for-each select="preceding::*[not(ancestor::annotation)] | ancestor::*">
              <n><xsl:call-template name="breaks"/></n>
            </xsl:for-each>
          </xsl:variable>
          <xsl:value-of select="sum(exsl:node-set($each)/n)"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- Less what closes the elements around it, and with its own annotations. -->
    <xsl:variable name="around">
      <xsl:for-each select="ancestor::*">
        <xsl:variable name="rest" select="concat(@content[not(current()/*)], @group-end, @content-after)"/>
        <n><xsl:value-of select="string-length($rest) - string-length(translate($rest, '&#10;', ''))"/></n>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="own">
      <xsl:for-each select="annotations | annotations/*">
        <n><xsl:call-template name="breaks"/></n>
      </xsl:for-each>
    </xsl:variable>
    <xsl:value-of select="1 + $before - sum(exsl:node-set($around)/n) + sum(exsl:node-set($own)/n)"/>
  </xsl:template>

  <!-- The line breaks of the current element's own text: an annotation's original text, else
       its texts but for the content of one with children, which is not written. -->
  <xsl:template name="breaks">
    <xsl:variable name="text">
      <xsl:choose>
        <xsl:when test="self::annotation"><xsl:value-of select="@original-content"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat(@content-before, @content[not(current()/*)], @group-begin, @group-end, @content-after)"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:value-of select="string-length($text) - string-length(translate($text, '&#10;', ''))"/>
  </xsl:template>

  <!-- The line breaks of the classes and variables (whose lines are asked for) and of every
       other element outside annotations whose text breaks lines, in document order; a plain
       line-break element (@plain) is one. -->
  <xsl:variable name="breaks-tree">
    <xsl:for-each select="//*[self::class or self::variable or @*[contains(., '&#10;')]][not(ancestor::annotation)]">
      <xsl:choose>
        <xsl:when test="self::new-line and @content = '&#10;' and not(@*[2])"><n plain="1" text="1"/></xsl:when>
        <xsl:otherwise>
          <n of="{generate-id()}"><xsl:attribute name="text"><xsl:call-template name="breaks"/></xsl:attribute></n>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:variable>
  <!-- Each of them but the plain ones with the line breaks before it (@before): the sums of the
       list's halves, so that a member's line costs no scan of the elements before it. -->
  <xsl:variable name="lines-tree">
    <xsl:call-template name="breaks-before">
      <xsl:with-param name="entries" select="exsl:node-set($breaks-tree)/n"/>
      <xsl:with-param name="offset" select="0"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- One node of it, the document the key is asked in: a variable's node-set is copied each time
       it is read, which for one of every member made each member's line cost a pass over all. -->
  <xsl:variable name="breaks-document" select="exsl:node-set($lines-tree)/n[1]"/>
  <xsl:key name="breaks" match="/n" use="@of"/>

  <xsl:template name="breaks-before">
    <xsl:param name="entries"/>
    <xsl:param name="offset"/>
    <xsl:variable name="count" select="count($entries)"/>
    <xsl:choose>
      <xsl:when test="$count &lt;= 32">
        <xsl:for-each select="$entries">
          <xsl:variable name="p" select="position()"/>
          <xsl:if test="not(@plain)">
            <n of="{@of}" before="{$offset + sum($entries[position() &lt; $p]/@text)}"/>
          </xsl:if>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="first" select="$entries[position() &lt;= floor($count div 2)]"/>
        <xsl:call-template name="breaks-before">
          <xsl:with-param name="entries" select="$first"/>
          <xsl:with-param name="offset" select="$offset"/>
        </xsl:call-template>
        <xsl:call-template name="breaks-before">
          <xsl:with-param name="entries" select="$entries[position() &gt; floor($count div 2)]"/>
          <xsl:with-param name="offset" select="$offset + sum($first/@text)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
